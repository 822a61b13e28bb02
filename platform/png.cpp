/*
 * Encodes a Bitmap as an uncompressed 8-bit RGBA PNG. Each row gets a filter byte of 0, and the
 * rows are wrapped in a zlib stream of stored blocks with an Adler-32 checksum. The stream then
 * goes into IHDR, IDAT and IEND chunks, each closed with a CRC-32.
 */
#include "platform/png.h"

#include <array>
#include <fstream>

namespace bk {
namespace {

// Bitwise CRC-32: 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is
// XORed in just then. The value is inverted before and after.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>((v >> s) & 0xFF));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  put_be32(out, static_cast<std::uint32_t>(data.size()));
  // The chunk CRC covers the type and the data but not the length field.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_be32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Bitmap& bmp) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(bmp.height) * (1 + 4 * static_cast<std::size_t>(bmp.width)));
  for (int y = 0; y < bmp.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < bmp.width; ++x) {
      const Argb p = bmp.at(x, y);
      // Argb 0xAARRGGBB is split into R, G, B, A bytes, in the straight alpha PNG expects.
      raw.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
      raw.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
      raw.push_back(static_cast<std::uint8_t>(p & 0xFF));
      raw.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  }
  // zlib stream of stored blocks.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  // Adler-32 of the uncompressed bytes: `a` sums the bytes from 1, and `b` sums each running `a`,
  // both modulo 65521.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes: 70000 bytes give a 65535-byte block and a final
  // 4465-byte one. `at == 0` still emits one empty final block when there are no rows. Each block
  // header is a final flag byte, the length little endian, then its one's complement.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (last) break;
  }
  // The Adler-32 value follows the blocks, big endian.
  put_be32(z, (b << 16) | a);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put_be32(ihdr, static_cast<std::uint32_t>(bmp.width));
  put_be32(ihdr, static_cast<std::uint32_t>(bmp.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

// Truncates any existing file; the result is the stream state after the write.
bool write_png_file(const std::string& path, const Bitmap& bmp) {
  const auto bytes = encode_png(bmp);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace bk
