// 32-bit BMP files with alpha: the format of our artwork and of screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace bk {

// Encodes a standard bottom-up 32-bit BMP (BITMAPV4HEADER,
// BI_BITFIELDS with an alpha mask), which common viewers show with alpha.
std::vector<std::uint8_t> encode_bmp(const Bitmap& bmp);
// Decodes 32-bit BMPs (BI_RGB or BI_BITFIELDS, either row order) and 24-bit
// ones (opaque). nullopt for anything else.
std::optional<Bitmap> decode_bmp(std::span<const std::uint8_t> data);

bool write_bmp_file(const std::string& path, const Bitmap& bmp);
std::optional<Bitmap> read_bmp_file(const std::string& path);

}  // namespace bk
