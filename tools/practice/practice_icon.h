// The practice target's own icon, drawn by tools/artwork (resources/icons).
#pragma once

#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "resources/resources.h"

namespace bk {
// Generated from resources/icons/practice_*.bmp.
const EmbeddedFile* find_practice_icon(std::string_view name, int scale);
}  // namespace bk

namespace practice {

// Its images, 16 to 256 pixels, smallest first.
std::vector<bk::Bitmap> icon_images();

}  // namespace practice
