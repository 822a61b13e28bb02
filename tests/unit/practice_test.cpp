// The practice target's count of wasted potions and its command line.
#include <gtest/gtest.h>

#include "tools/practice/practice_game.h"
#include "tools/practice/practice_options.h"

namespace practice {
namespace {

TEST(PracticeGame, APotionIsWastedWhileTheDrawnFillStillCoversTheMarkersColumn) {
  // The strip at 50 % reads column 100: filled from a level of 50.25 % on.
  EXPECT_TRUE(Game::covers(100.0, 50.0));
  EXPECT_TRUE(Game::covers(50.3, 50.0));
  EXPECT_FALSE(Game::covers(50.2, 50.0)) << "column 100 already shows empty";
  EXPECT_FALSE(Game::covers(20.0, 50.0));
  EXPECT_FALSE(Game::covers(0.0, 0.0));
  EXPECT_TRUE(Game::covers(100.0, 99.0));

  Game game({50.0, 0.0, 0.0}, 1);
  game.set_markers({70.0, 50.0, 50.0});
  game.potion(1, 0);  // HP is full: wasted
  EXPECT_EQ(game.wasted(1), 1);
  EXPECT_EQ(game.late(1), 0);
  game.advance(1500);  // CP drains below 62.5 %, under its marker at 70 %
  ASSERT_LT(game.level(0), 70.0);
  game.potion(0, 1500);
  EXPECT_EQ(game.wasted(0), 0);
  EXPECT_EQ(game.presses(0), 1);
  // A second press of HP right after the first: the two were held up
  // together on the target's side, and the second is late, not wasted.
  game.potion(1, 40);
  EXPECT_EQ(game.wasted(1), 1);
  EXPECT_EQ(game.late(1), 1);
  game.potion(1, 140);  // 100 ms after the one before: on time, and full
  EXPECT_EQ(game.wasted(1), 2);
  EXPECT_EQ(game.late(1), 1);
  const std::string report = game.report(1500);
  EXPECT_NE(report.find("wasted_F10=0\nlate_F10=0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("wasted_F11=2\nlate_F11=1\n"), std::string::npos) << report;
  // Without markers nothing is counted, and the report says nothing of it.
  Game plain({0.0, 0.0, 0.0}, 1);
  plain.potion(0, 0);
  EXPECT_EQ(plain.wasted(0), 0);
  EXPECT_EQ(plain.report(0).find("wasted_"), std::string::npos);
}

TEST(PracticeOptions, MarkersAreOneOrThreePercentages) {
  EXPECT_FALSE(parse_options({})->markers.has_value());
  const auto one = parse_options({"--markers", "50"});
  ASSERT_TRUE(one && one->markers);
  EXPECT_EQ(*one->markers, (std::array<double, 3>{50, 50, 50}));
  const auto three = parse_options({"--markers", "40,50,30", "--drain", "5,7,4"});
  ASSERT_TRUE(three && three->markers);
  EXPECT_EQ(*three->markers, (std::array<double, 3>{40, 50, 30}));
  for (const char* bad : {"40,50", "101", "-1", "x", "40,,30", "nan"}) {
    EXPECT_FALSE(parse_options({"--markers", bad})) << bad;
  }
}

}  // namespace
}  // namespace practice
