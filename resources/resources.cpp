/*
 * Serves pictures by name and scale, caching each unpacked bitmap. picture() settles the scale
 * with scale_of and the embedded name with embedded_name, then looks in cache_. On a miss it
 * unpacks the embedded file, falling back to the placeholder when there is none or it fails to
 * decode. loaded() makes the same choice without unpacking anything.
 */
#include "resources/resources.h"

#include "resources/picture_list.h"

namespace bk {

int Resources::scale_of(std::string_view name, int scale) {
  // Looks for the common name, not the language's: scale 3 with a 2x file present gives 2, and
  // scale 1 always gives 1.
  return scale >= 2 && find_embedded_picture(name, 2) != nullptr ? 2 : 1;
}

std::string Resources::embedded_name(std::string_view name, int scale) const {
  const std::string_view folder = language_folder(language_);
  if (folder.empty() || !worded_picture(name)) return std::string(name);
  std::string own = std::string(folder) + std::string(name);
  // A set without the picture shows the common one rather than a stand-in.
  return find_embedded_picture(own, scale) != nullptr ? own : std::string(name);
}

bool Resources::loaded(std::string_view name, int scale) const {
  const int s = scale_of(name, scale);
  const auto set = cache_.find(s);
  return set != cache_.end() && set->second.find(embedded_name(name, s)) != set->second.end();
}

const Bitmap& Resources::picture(std::string_view name, int scale) {
  const int s = scale_of(name, scale);
  const std::string own = embedded_name(name, s);
  auto& set = cache_[s];
  if (auto it = set.find(own); it != set.end()) return it->second;
  Bitmap bmp;
  if (const EmbeddedFile* f = find_embedded_picture(own, s)) {
    if (auto decoded = decode_embedded(*f)) bmp = std::move(*decoded);
  }
  if (bmp.empty()) bmp = placeholder_picture(name);
  // std::map nodes never move, so the returned reference stays valid as later pictures are
  // inserted.
  return set.emplace(own, std::move(bmp)).first->second;
}

}  // namespace bk
