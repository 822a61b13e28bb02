/*
 * Converts between Bitmaps and BMP bytes and files. encode_bmp always writes one layout: a
 * bottom-up 32-bit image with a 108-byte info header and explicit channel masks, so alpha
 * survives. decode_bmp accepts a wider set of inputs, checks the header fields and data length
 * before it reads any pixel, and turns each accepted layout into a top-row-first Bitmap with
 * straight alpha. The file functions only add stream handling around these two.
 */
#include "platform/bmp.h"

#include <fstream>
#include <iterator>

namespace bk {
namespace {

// Little-endian writers and readers; get16 and get32 do no bounds checks, so decode_bmp checks the
// data size before it calls them.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
std::uint32_t get16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8);
}
std::uint32_t get32(std::span<const std::uint8_t> d, std::size_t at) {
  return get16(d, at) | (get16(d, at + 2) << 16);
}

}  // namespace

std::vector<std::uint8_t> encode_bmp(const Bitmap& bmp) {
  constexpr std::uint32_t kHeader = 14 + 108;
  // Rows of 32-bit pixels are always a multiple of 4 bytes, so no row padding is needed: width 3,
  // height 2 gives 24 bytes.
  const auto image_size = static_cast<std::uint32_t>(bmp.width * bmp.height * 4);
  std::vector<std::uint8_t> out;
  out.reserve(kHeader + image_size);
  out.push_back('B');
  out.push_back('M');
  // The file size is the 122 header bytes plus the pixels; the pixel data offset written two
  // fields later is also 122.
  put32(out, kHeader + image_size);
  put32(out, 0);
  put32(out, kHeader);
  put32(out, 108);  // BITMAPV4HEADER
  put32(out, static_cast<std::uint32_t>(bmp.width));
  put32(out, static_cast<std::uint32_t>(bmp.height));
  put16(out, 1);
  put16(out, 32);
  put32(out, 3);  // BI_BITFIELDS
  put32(out, image_size);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0x00FF0000);  // red mask
  put32(out, 0x0000FF00);
  put32(out, 0x000000FF);
  put32(out, 0xFF000000);                      // alpha mask
  put32(out, 0x73524742);                      // LCS_sRGB
  for (int i = 0; i < 12; ++i) put32(out, 0);  // endpoints and gamma
  // A positive height in the header means bottom-up, so the last Bitmap row is written first. Each
  // Argb goes out little endian as B, G, R, A, which matches the masks above.
  for (int y = bmp.height - 1; y >= 0; --y) {
    for (int x = 0; x < bmp.width; ++x) put32(out, bmp.at(x, y));
  }
  return out;
}

std::optional<Bitmap> decode_bmp(std::span<const std::uint8_t> d) {
  // 54 is the 14-byte file header plus a 40-byte info header, the least needed to reach the fields
  // read below.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  const std::uint32_t offset = get32(d, 10);
  const std::uint32_t header = get32(d, 14);
  const auto width = static_cast<std::int32_t>(get32(d, 18));
  const auto raw_height = static_cast<std::int32_t>(get32(d, 22));
  const std::uint32_t bpp = get16(d, 28);
  const std::uint32_t compression = get32(d, 30);
  // A negative height marks top-down rows; each dimension is capped at 16384 either way.
  if (width <= 0 || raw_height == 0 || width > 16384 || raw_height > 16384 || raw_height < -16384) {
    return std::nullopt;
  }
  if (!(bpp == 32 && (compression == 0 || compression == 3)) && !(bpp == 24 && compression == 0)) {
    return std::nullopt;
  }
  const bool bottom_up = raw_height > 0;
  const int height = bottom_up ? raw_height : -raw_height;
  // 24-bit rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const std::size_t stride = bpp == 32 ? static_cast<std::size_t>(width) * 4
                                       : (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  // The check subtracts from d.size() instead of adding to offset, so a huge offset cannot wrap
  // around.
  if (offset > d.size() || d.size() - offset < stride * static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  // A 32-bit BI_RGB file without any alpha is taken as opaque.
  // BI_BITFIELDS: the alpha mask follows the red, green and blue masks (offset 66).
  bool has_alpha = bpp == 32 && compression == 3 && header >= 56 && get32(d, 66) != 0;
  // BI_RGB has no alpha mask, so every fourth byte (the A of each B, G, R, A pixel) is scanned;
  // all zero means the file has no alpha and every pixel is made opaque, while one nonzero byte
  // keeps all alpha as stored.
  if (bpp == 32 && compression == 0) {
    for (std::size_t i = offset + 3; i < offset + stride * static_cast<std::size_t>(height);
         i += 4) {
      if (d[i] != 0) {
        has_alpha = true;
        break;
      }
    }
  }
  Bitmap bmp(width, height);
  for (int row = 0; row < height; ++row) {
    // File row `row` lands on Bitmap row `y`: height 4, bottom-up, file row 0 becomes y 3.
    const int y = bottom_up ? height - 1 - row : row;
    const std::size_t base = offset + stride * static_cast<std::size_t>(row);
    for (int x = 0; x < width; ++x) {
      if (bpp == 32) {
        Argb p = get32(d, base + static_cast<std::size_t>(x) * 4);
        if (!has_alpha) p |= 0xFF000000u;
        bmp.at(x, y) = p;
      } else {
        const std::size_t at = base + static_cast<std::size_t>(x) * 3;
        // 24-bit pixels are stored as B, G, R bytes.
        bmp.at(x, y) = argb(255, d[at + 2], d[at + 1], d[at]);
      }
    }
  }
  return bmp;
}

// Truncates any existing file; the result is the stream state after the write, and no directories
// are created.
bool write_bmp_file(const std::string& path, const Bitmap& bmp) {
  const auto bytes = encode_bmp(bmp);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// A file that cannot be opened gives nullopt; otherwise the bytes follow decode_bmp's rules.
std::optional<Bitmap> read_bmp_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
  return decode_bmp(bytes);
}

}  // namespace bk
