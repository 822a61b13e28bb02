// config.ini's tolerance: a reading close enough to the reference counts as
// full for the sampling tick, the potion tick and fast reaction alike.
#include <gtest/gtest.h>

#include "scenario/over_game.h"

namespace bk::test {
namespace {

// kFull is rgb(200, 30, 40).
TEST(Tolerance, AReadingWithinTheToleranceIsFullAndOneUnitOutsidePresses) {
  struct Case {
    const char* options;
    Color bar;
    bool presses;
  };
  const Case cases[] = {
      {"", rgb(201, 30, 40), true},
      {"tolerance=8\n", rgb(208, 22, 48), false},
      {"tolerance=8\n", rgb(192, 38, 32), false},
      {"tolerance=8\n", rgb(209, 30, 40), true},
      {"tolerance=8\n", rgb(200, 21, 40), true},
      {"tolerance=8\n", rgb(200, 30, 49), true},
      {"tolerance=8\n", kDrained, true},
      // HP's own tolerance wins over the common one, either way.
      {"tolerance=8\nhp_tolerance=2\n", rgb(203, 30, 40), true},
      {"tolerance=2\nhp_tolerance=8\n", rgb(208, 30, 40), false},
      {"hp_tolerance=8\n", rgb(208, 30, 40), false},
      // Another channel's tolerance is not HP's.
      {"cp_tolerance=8\nmp_tolerance=8\n", rgb(201, 30, 40), true},
      {"tolerance=255\n", rgb(0, 255, 255), false},
  };
  for (const bool fast : {false, true}) {
    for (const Case& c : cases) {
      const std::string options =
          std::string("[options]\n") + (fast ? "reaction=fast\nsample_ms=100\n" : "") + c.options;
      SCOPED_TRACE(options);
      OverGame g(profile(options));
      g.at(9001);
      g.hp_bar(c.bar);
      g.at(11000);
      EXPECT_EQ(g.h.press_count(kVkF11) > 0, c.presses);
      // The panel still shows the exact colour read.
      EXPECT_EQ(g.h.panel().hp_kod2.caption(), colour_text(c.bar));
      EXPECT_EQ(g.h.panel().sLabel3.color(), c.bar);
    }
  }
}

// The potion tick looks again before it presses: a bar that came back to
// within the tolerance since the sampling tick is full, and nothing is wasted.
TEST(Tolerance, TheLookBeforeAPressUsesTheTolerance) {
  OverGame g(profile("[options]\ntolerance=8\n"));
  g.at(9001);
  g.hp_bar(kDrained);
  g.at(9500);  // seen drained; the potion timer's next tick is at 9600
  ASSERT_EQ(g.h.panel().hp_kod2.caption(), colour_text(kDrained));
  g.hp_bar(rgb(205, 35, 45));
  g.at(9999);
  EXPECT_EQ(g.h.press_count(kVkF11), 0);
  EXPECT_EQ(g.h.panel().hp_kod2.caption(), colour_text(rgb(205, 35, 45)));
}

}  // namespace
}  // namespace bk::test
