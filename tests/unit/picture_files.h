// The picture files in the repository: a set ("" the common one, "en/" the
// English pictures with words) by scale, resources/pictures/SET at 1x and
// SET/Nx/ at the others.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace bk {

inline std::string picture_dir(const std::string& set, int scale) {
  std::string dir = std::string(BARKEEP_SOURCE_DIR) + "/resources/pictures/" + set;
  if (scale != 1) dir += std::to_string(scale) + "x/";
  return dir;
}

// The names of the set's .bmp files at that scale.
inline std::set<std::string> picture_files(const std::string& set, int scale) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(picture_dir(set, scale))) {
    if (e.path().extension() == ".bmp") names.insert(e.path().stem().string());
  }
  return names;
}

}  // namespace bk
