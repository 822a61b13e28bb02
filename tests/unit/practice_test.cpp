// The practice target the end-to-end tests play against: its command line
// and the pause that keeps its bars still until a test is ready.
#include <gtest/gtest.h>

#include "tools/practice/practice_game.h"
#include "tools/practice/practice_options.h"

namespace practice {
namespace {

TEST(PracticeOptions, PausedIsAFlagAnywhereOnTheLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool paused;
  };
  const Case cases[] = {
      {{}, true, false},
      {{"--paused"}, true, true},
      {{"--paused", "--drain", "0,5,0"}, true, true},
      {{"--drain", "0,5,0", "--paused", "--seed", "7"}, true, true},
      {{"--seed", "7", "--paused"}, true, true},
      {{"--seed", "--paused"}, false, false},
      {{"--drain"}, false, false},
  };
  for (const Case& c : cases) {
    const auto o = parse_options(c.args);
    ASSERT_EQ(o.has_value(), c.ok) << testing::PrintToString(c.args);
    if (o) {
      EXPECT_EQ(o->paused, c.paused) << testing::PrintToString(c.args);
    }
  }
  const auto o = parse_options({"--drain", "0,5,0", "--paused", "--seed", "7"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->drain[1], 5.0);
}

TEST(PracticeGame, PausedBarsHoldStillAndDrainAgainFromWhereTheyStood) {
  Game game({0, 10, 0}, 1);
  game.set_paused(true, 0);
  game.advance(30'000);
  EXPECT_EQ(game.level(1), 100.0);
  EXPECT_EQ(game.lowest(1), 100.0);

  // Draining again counts only the time since the pause ended.
  game.set_paused(false, 30'000);
  game.advance(31'000);
  EXPECT_LT(game.level(1), 100.0);
  EXPECT_GE(game.level(1), 100.0 - 15.0);  // at most 1.5 times the mean rate
  EXPECT_NE(game.report(31'000).find("paused=0\n"), std::string::npos);

  const double held = game.level(1);
  game.set_paused(true, 31'000);
  game.advance(60'000);
  EXPECT_EQ(game.level(1), held);
  EXPECT_NE(game.report(60'000).find("paused=1\n"), std::string::npos);
}

}  // namespace
}  // namespace practice
