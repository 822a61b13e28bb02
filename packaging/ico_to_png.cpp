// Writes every image of a Windows .ico as a PNG for the desktop's icon theme:
//   barkeep_ico_to_png ICO NAME OUTDIR  ->  OUTDIR/<size>x<size>/apps/NAME.png
// 32-bit DIB images become PNGs; PNG images are copied as they are.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/png.h"

namespace {

// Reads `bytes` bytes little endian from `at`: 0x34, 0x12 with bytes 2 give 0x1234. There is no
// bounds check, so callers test the size first.
std::uint32_t le(std::span<const std::uint8_t> d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
  return v;
}

// A 32-bit DIB: header, bottom-up BGRA rows (the AND mask after them is not needed).
bool dib_bitmap(std::span<const std::uint8_t> d, bk::Bitmap& out) {
  // The 40-byte header is required, and offset 14 (bits per pixel) must be 32.
  if (d.size() < 40 || le(d, 14, 2) != 32) return false;
  const int w = static_cast<int>(le(d, 4, 4));
  // An icon's DIB height counts the colour rows and the mask together, so it is halved: 64 stored
  // means 32 rows.
  const int h = static_cast<int>(le(d, 8, 4)) / 2;
  const std::size_t header = le(d, 0, 4);
  if (w <= 0 || h <= 0 || d.size() < header + std::size_t(w) * std::size_t(h) * 4) return false;
  out = bk::Bitmap(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Output row y comes from stored row h - 1 - y (h 32, y 0 reads row 31). Each little-endian
      // B, G, R, A word is already an Argb.
      const std::size_t at =
          header + (std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4;
      out.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = le(d, at, 4);
    }
  }
  return true;
}

// Creates OUTDIR/<size>x<size>/apps as needed; the result is the stream state after the write.
bool write(const std::filesystem::path& p, std::span<const std::uint8_t> bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ICO NAME OUTDIR\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  const std::span<const std::uint8_t> d(file);
  // An unreadable ICO gives an empty vector, so it lands here too; offset 2 must hold type 1.
  if (d.size() < 6 || le(d, 2, 2) != 1) {
    std::fprintf(stderr, "%s: not an icon file\n", argv[1]);
    return 1;
  }
  const std::size_t count = le(d, 4, 2);
  for (std::size_t i = 0; i < count; ++i) {
    // Directory entries are 16 bytes each after the 6-byte header: the size is at +8 and the
    // offset at +12.
    const std::size_t entry = 6 + 16 * i;
    if (d.size() < entry + 16) return 1;
    const std::size_t size = le(d, entry + 8, 4);
    const std::size_t offset = le(d, entry + 12, 4);
    // Comparing against the bytes left after `offset`, not offset + size, keeps the test from
    // wrapping.
    if (offset > d.size() || size > d.size() - offset) return 1;
    const std::span<const std::uint8_t> image = d.subspan(offset, size);
    // A width byte of 0 stands for 256.
    const int side = d[entry] == 0 ? 256 : d[entry];
    const std::filesystem::path out = std::filesystem::path(argv[3]) /
                                      (std::to_string(side) + "x" + std::to_string(side)) / "apps" /
                                      (std::string(argv[2]) + ".png");
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    bool ok = false;
    // Images beginning with the PNG signature are copied byte for byte, others must decode as a
    // 32-bit DIB, and anything else fails.
    if (size >= 4 && std::equal(std::begin(kPng), std::end(kPng), image.begin())) {
      ok = write(out, image);
    } else if (bk::Bitmap b; dib_bitmap(image, b)) {
      ok = write(out, bk::encode_png(b));
    }
    // The first image that fails ends the program with status 1; files written for earlier images
    // stay.
    if (!ok) {
      std::fprintf(stderr, "%s: image %zu could not be written\n", argv[1], i);
      return 1;
    }
  }
  return 0;
}
