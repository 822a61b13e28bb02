/*
 * Collects the practice target's icon images at 16, 24, 32, 48 and 256 pixels, skipping any size
 * not embedded or not decoded.
 */
#include "tools/practice/practice_icon.h"

#include <string>

namespace practice {

std::vector<bk::Bitmap> icon_images() {
  std::vector<bk::Bitmap> images;
  for (int size : {16, 24, 32, 48, 256}) {
    const bk::EmbeddedFile* f = bk::find_practice_icon("practice_" + std::to_string(size), 1);
    if (f == nullptr) continue;
    if (auto b = bk::decode_embedded(*f)) images.push_back(std::move(*b));
  }
  return images;
}

}  // namespace practice
