// PNG files of pictures (stored, uncompressed deflate): for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace bk {

std::vector<std::uint8_t> encode_png(const Bitmap& bmp);
bool write_png_file(const std::string& path, const Bitmap& bmp);

}  // namespace bk
