// Conversions between UTF-8 and UTF-16 at the program's edges.
#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace bk {
namespace {

TEST(Utf16, RoundTripsEveryPlane) {
  // ASCII, Cyrillic, CJK, and a character outside the basic plane (a surrogate pair).
  const std::string text =
      "config.ini \xD0\x9C\xD0\xBE\xD0\xB8 \xE8\xB5\x84\xE6\x96\x99 \xF0\x9F\x8D\xBA";
  const std::u16string wide = utf16_of(text);
  EXPECT_EQ(wide, u"config.ini Мои 资料 \U0001F37A");
  EXPECT_EQ(utf8_of(wide), text);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},          // a byte that starts nothing
      {"a\xD0", u"a\uFFFD"},  // cut off at the end
      {"\xD0"
       "b",
       u"\uFFFDb"},                     // a lead byte without its tail
      {"\xC0\xAF", u"\uFFFD"},          // overlong form of "/"
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(utf16_of(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(utf8_of(u"x\xD800y"), "x\xEF\xBF\xBDy") << "a lone surrogate";
  EXPECT_EQ(utf8_of(u"\xDC00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bk
