// "Does this reading differ from the reference?" with and without a tolerance.
#include "monitor/colour_match.h"

#include <gtest/gtest.h>

#include <string>

#include "monitor/channels.h"

namespace bk {
namespace {

TEST(ColoursMatch, ToleranceAppliesToEachOfRedGreenAndBlue) {
  const std::string ref = colour_text(rgb(200, 30, 40));
  struct Case {
    const char* what;
    std::string current;
    int tolerance;
    bool match;
  };
  const Case cases[] = {
      {"same colour, exact", ref, 0, true},
      {"one unit off, exact", colour_text(rgb(201, 30, 40)), 0, false},
      {"all three at the limit", colour_text(rgb(208, 22, 48)), 8, true},
      {"red one unit outside", colour_text(rgb(209, 30, 40)), 8, false},
      {"green one unit outside", colour_text(rgb(200, 21, 40)), 8, false},
      {"blue one unit outside", colour_text(rgb(200, 30, 49)), 8, false},
      // No carry between the bytes: 40 - 41 in blue is not a small number.
      {"a borrow across bytes", colour_text(rgb(200, 31, 0)), 8, false},
      {"far off, widest tolerance", colour_text(rgb(0, 255, 255)), 255, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(colours_match(ref, c.current, c.tolerance), c.match);
  }
}

TEST(ColoursMatch, TextsThatAreNoColourMatchOnlyThemselves) {
  const std::string white = colour_text(rgb(255, 255, 255));
  const std::string unreadable = colour_text(CLR_INVALID);
  // White and an unreadable point would be one unit apart byte by byte.
  EXPECT_FALSE(colours_match(white, unreadable, 255));
  EXPECT_FALSE(colours_match(unreadable, white, 255));
  EXPECT_TRUE(colours_match(unreadable, unreadable, 255));
  // A reference never captured.
  EXPECT_FALSE(colours_match("hp_kod1", white, 255));
  EXPECT_FALSE(colours_match("hp_kod1", "hp_kod2", 255));
  EXPECT_FALSE(colours_match("", "0", 255));
  EXPECT_FALSE(colours_match("-1", "0", 255));
}

}  // namespace
}  // namespace bk
