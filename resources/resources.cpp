#include "resources/resources.h"

namespace bk {

int Resources::scale_of(std::string_view name, int scale) {
  return scale >= 2 && find_embedded_picture(name, 2) != nullptr ? 2 : 1;
}

bool Resources::loaded(std::string_view name, int scale) const {
  const auto set = cache_.find(scale_of(name, scale));
  return set != cache_.end() && set->second.find(name) != set->second.end();
}

const Bitmap& Resources::picture(std::string_view name, int scale) {
  const int s = scale_of(name, scale);
  auto& set = cache_[s];
  if (auto it = set.find(name); it != set.end()) return it->second;
  Bitmap bmp;
  if (const EmbeddedFile* f = find_embedded_picture(name, s)) {
    if (auto decoded = decode_embedded(*f)) bmp = std::move(*decoded);
  }
  if (bmp.empty()) bmp = placeholder_picture(name);
  return set.emplace(std::string(name), std::move(bmp)).first->second;
}

}  // namespace bk
