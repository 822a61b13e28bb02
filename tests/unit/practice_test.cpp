// The practice target the end-to-end tests play against: its command line,
// the pause that keeps its bars still until a test is ready, and its count of
// wasted potions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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

TEST(PracticeGame, AReactionCountsFromTheFirstTickThatShowsTheBarBelowItsMarker) {
  Game game({10.0, 0.0, 0.0}, 3);
  game.set_markers({50.0, 50.0, 50.0});
  std::int64_t t = 0;
  while (Game::covers(game.level(0), 50.0)) game.advance(t += 100);
  const std::int64_t crossed = t;
  game.advance(t += 100);
  game.potion(0, t + 50);
  ASSERT_TRUE(Game::covers(game.level(0), 50.0));
  ASSERT_EQ(game.reactions().size(), 1u);
  EXPECT_EQ(game.reactions()[0].bar, 0);
  EXPECT_EQ(game.reactions()[0].crossed_ms, crossed);
  EXPECT_EQ(game.reactions()[0].key_ms, t + 50);
  // A potion above the marker answers no drop.
  game.potion(0, t + 300);
  EXPECT_EQ(game.reactions().size(), 1u);
  // Far below: the first potion answers the drop and leaves the bar below;
  // the next one answers nothing new.
  while (game.level(0) > 15.0) game.advance(t += 100);
  game.potion(0, t);
  ASSERT_FALSE(Game::covers(game.level(0), 50.0));
  game.advance(t += 100);
  game.potion(0, t);
  ASSERT_EQ(game.reactions().size(), 2u);
  EXPECT_EQ(game.reactions()[1].key_ms, t - 100);
  const std::string report = game.report(t);
  EXPECT_NE(report.find("reaction=F10 crossed_ms=" + std::to_string(crossed) +
                        " key_ms=" + std::to_string(crossed + 150) + " latency_ms=150\n"),
            std::string::npos)
      << report;
  // Without markers there are no reactions.
  Game plain({10.0, 0.0, 0.0}, 3);
  plain.advance(10'000);
  plain.potion(0, 10'000);
  EXPECT_TRUE(plain.reactions().empty());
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

TEST(PracticeOptions, RealismIsOffUnlessAsked) {
  const auto none = parse_options({});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->shimmer, 0);
  EXPECT_EQ(none->stock, 0);
  EXPECT_EQ(none->refill_ms, 0);
  const auto some = parse_options({"--shimmer", "3", "--stock", "4", "--refill-ms", "1000"});
  ASSERT_TRUE(some);
  EXPECT_EQ(some->shimmer, 3);
  EXPECT_EQ(some->stock, 4);
  EXPECT_EQ(some->refill_ms, 1000);
  for (const char* bad : {"", "-1", "x", "3x", "256"}) {
    EXPECT_FALSE(parse_options({"--shimmer", bad})) << bad;
  }
}

TEST(PracticeGame, AShimmeringBarDriftsByAtMostItsUnitsAndThenAllTheWay) {
  Game game({0, 0, 0}, 1);
  game.set_realism(Realism{3, 0, 0});
  int widest = 0;
  for (std::int64_t t = 0; t < 8000; t += 50) {
    game.advance(t + 1);
    const bk::Color c = game.fill(1);
    const bk::Color base = kFill[1];
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = std::abs(static_cast<int>((c >> shift) & 0xFF) -
                             static_cast<int>((base >> shift) & 0xFF));
      EXPECT_LE(d, 3);
      widest = std::max(widest, d);
    }
  }
  EXPECT_EQ(widest, 3);
  Game steady({0, 0, 0}, 1);
  steady.advance(1234);
  EXPECT_EQ(steady.fill(1), kFill[1]);
}

TEST(PracticeGame, AKeyOnAnEmptyStockDoesNothing) {
  Game game({0, 0, 5}, 1);
  game.set_realism(Realism{0, 2, 0});
  game.advance(10'000);  // MP down by 25..75 %
  const double low = game.level(2);
  for (int i = 0; i < 3; ++i) game.potion(2, 10'000);
  EXPECT_NEAR(game.level(2), std::min(100.0, low + 2 * kPotionPercent), 1e-9);
  EXPECT_EQ(game.empty_presses(2), 1);
  EXPECT_EQ(game.presses(2), 3);
  const std::string report = game.report(10'000);
  EXPECT_NE(report.find("summary=F12 presses=3 wasted=0 empty=1 max_dip=0.0\n"), std::string::npos)
      << report;
}

// Drain 5 %/s at 0.5..1.5 times the rate: 2.5..7.5 % a second.
TEST(PracticeGame, ASlowPotionHealsEvenlyOverItsRefillTime) {
  Game game({0, 5, 0}, 1);
  game.set_realism(Realism{0, 0, 1000});
  game.set_markers({90, 90, 90});
  game.advance(10'000);
  const double low = game.level(1);
  ASSERT_LE(low, 75.0);
  game.potion(1, 10'000);
  EXPECT_EQ(game.level(1), low) << "a slow potion heals nothing at once";
  game.advance(10'500);
  EXPECT_GE(game.level(1), low + kPotionPercent / 2 - 7.5 / 2);
  EXPECT_LE(game.level(1), low + kPotionPercent / 2 - 2.5 / 2);
  game.advance(11'000);
  EXPECT_GE(game.level(1), low + kPotionPercent - 7.5);
  EXPECT_LE(game.level(1), low + kPotionPercent - 2.5);
  EXPECT_GE(game.max_dip(1), 90.0 - low);
}

}  // namespace
}  // namespace practice

namespace practice {
namespace {

TEST(PracticeOptions, ScreensAreOffUnlessAskedAndACoverLastsOneToThreeSeconds) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int cover_ms;
    bool dim;
    bool loading;
  };
  const Case cases[] = {
      {{}, true, 0, false, false},
      {{"--cover", "800"}, true, 800, false, false},
      {{"--dim", "--seed", "3", "--loading"}, true, 0, true, true},
      {{"--loading", "--cover", "3000", "--paused", "--dim"}, true, 3000, true, true},
      {{"--cover", "1"}, true, 1, false, false},
      {{"--cover", "0"}, false, 0, false, false},
      {{"--cover", "3001"}, false, 0, false, false},
      {{"--cover", "1s"}, false, 0, false, false},
      {{"--cover", ""}, false, 0, false, false},
      {{"--cover"}, false, 0, false, false},
      {{"--dim", "1"}, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto o = parse_options(c.args);
    ASSERT_EQ(o.has_value(), c.ok);
    if (!o) continue;
    EXPECT_EQ(o->screens.cover_ms, c.cover_ms);
    EXPECT_EQ(o->screens.dim, c.dim);
    EXPECT_EQ(o->screens.loading, c.loading);
  }
}

// The screens come in turn on the time the bars drain, never while they are
// held (a set-up made on held bars must see the game), and the report counts
// them and the potions that came under them.
TEST(PracticeGame, ScreensComeInTurnWhileTheBarsDrainAndCountThePotionsUnderThem) {
  Game game({0, 0, 0}, 1);
  game.set_screens({800, true, true});
  game.set_paused(true, 0);
  game.advance(20'000);
  EXPECT_EQ(game.screens().now(), Screen::None);
  game.set_paused(false, 20'000);
  struct Step {
    std::int64_t drained_ms;
    Screen screen;
  };
  const Step steps[] = {
      {3999, Screen::None},  {4000, Screen::Cover},    {4799, Screen::Cover},
      {4800, Screen::None},  {8000, Screen::Dim},      {9199, Screen::Dim},
      {9200, Screen::None},  {12000, Screen::Loading}, {12999, Screen::Loading},
      {13000, Screen::None}, {16000, Screen::Cover},
  };
  for (const Step& s : steps) {
    game.advance(20'000 + s.drained_ms);
    EXPECT_EQ(game.screens().now(), s.screen) << s.drained_ms;
  }
  // A key sent on the picture before the cover came may arrive just after.
  game.potion(1, 20'000 + 16'000 + kScreenGraceMs - 1);
  EXPECT_EQ(game.screened(1), 0);
  game.potion(1, 20'000 + 16'000 + kScreenGraceMs);  // under the second cover
  game.advance(20'000 + 17'000);
  game.potion(1, 20'000 + 17'000);  // after it
  EXPECT_EQ(game.screened(1), 1);
  const std::string report = game.report(40'000);
  EXPECT_NE(report.find("covers=2\ndims=1\nloadings=1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("covered_F11=1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("summary=F11 presses=3 wasted=0 empty=0 max_dip=0.0 covered=1\n"),
            std::string::npos)
      << report;

  // Held under a screen, the screen stays until the bars drain again.
  game.set_paused(true, 20'000 + 20'100);
  EXPECT_EQ(game.screens().now(), Screen::Dim);
  game.advance(60'000);
  EXPECT_EQ(game.screens().now(), Screen::Dim);

  Game plain({0, 0, 0}, 1);
  plain.advance(60'000);
  EXPECT_EQ(plain.screens().now(), Screen::None);
  EXPECT_EQ(plain.report(60'000).find("cover"), std::string::npos);
}

TEST(PracticeGame, AScreenHidesTheBarsTheWayItsKindDoes) {
  Game game({0, 0, 0}, 1);
  const bk::Bitmap plain = game.draw();
  const int row = kBarTop[1] + 6;
  // The bar's first column, the place left of it where a strip laid as the
  // read-me says starts its line, and a marker's column at 50 %.
  const int columns[] = {kBarLeft, 25, kBarLeft + 100};
  for (const int cover : {0, 1}) {
    game.set_screens({cover ? 500 : 0, cover == 0, false});
    game.advance(4'000 + 4'000 * cover);
    ASSERT_EQ(game.screens().now(), cover ? Screen::Cover : Screen::Dim);
    const bk::Bitmap seen = game.draw();
    for (const int x : columns) {
      const bk::Color was = bk::color_of_argb(plain.at(x, row));
      const bk::Color now = bk::color_of_argb(seen.at(x, row));
      if (cover) {
        EXPECT_EQ(now, bk::rgb(52, 44, 36)) << x;
      } else {
        EXPECT_EQ(now, bk::rgb(static_cast<int>(std::lround(bk::red_of(was) * kDimFactor)),
                               static_cast<int>(std::lround(bk::green_of(was) * kDimFactor)),
                               static_cast<int>(std::lround(bk::blue_of(was) * kDimFactor))))
            << x;
      }
    }
  }
  game.set_screens({0, false, true});
  game.advance(12'000);
  ASSERT_EQ(game.screens().now(), Screen::Loading);
  for (const bk::Argb p : game.draw().pixels) EXPECT_EQ(bk::color_of_argb(p), 0u);
}

}  // namespace
}  // namespace practice
