#include "resources/resources.h"

#include <span>

#include "platform/bmp.h"

namespace bk {

const Bitmap& Resources::picture(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Bitmap bmp;
  if (const EmbeddedFile* f = find_embedded_picture(name)) {
    if (auto decoded = decode_bmp(std::span<const std::uint8_t>(f->data, f->size))) {
      bmp = std::move(*decoded);
    }
  }
  if (bmp.empty()) bmp = placeholder_picture(name);
  return cache_.emplace(std::string(name), std::move(bmp)).first->second;
}

}  // namespace bk
