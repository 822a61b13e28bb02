// File names are UTF-8 inside the program. The standard library reads a plain
// string as the ANSI code page on Windows, so a name crosses into and out of
// std::filesystem (and the file streams) only through these two.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace bk {

inline std::filesystem::path path_of_utf8(std::string_view utf8) {
#ifdef _WIN32
  return std::filesystem::path(wide_of(utf8));
#else
  return std::filesystem::path(utf8);
#endif
}

inline std::string utf8_of_path(const std::filesystem::path& p) {
#ifdef _WIN32
  return utf8_of(std::wstring_view(p.native()));
#else
  return p.native();
#endif
}

}  // namespace bk
