// UTF-8 inside the program, UTF-16 at the edges that speak it: the Windows
// "W" functions and settings files saved as Unicode.
#pragma once

#include <string>
#include <string_view>

namespace bk {

// Malformed input (a stray byte, a lone surrogate) becomes U+FFFD, so a
// conversion never fails and never drops what follows.
std::u16string utf16_of(std::string_view utf8);
std::string utf8_of(std::u16string_view utf16);

#ifdef _WIN32
// wchar_t is UTF-16 on Windows.
inline std::wstring wide_of(std::string_view utf8) {
  const std::u16string s = utf16_of(utf8);
  return std::wstring(s.begin(), s.end());
}
inline std::string utf8_of(std::wstring_view w) {
  return utf8_of(std::u16string(w.begin(), w.end()));
}
#endif

}  // namespace bk
