// [options] covered=skip: a menu, a dimmed or a black screen over the bars
// changes the strip's start together with the marker's pixel, and costs no
// potion; a drain leaves the start full until the bar is all but empty.
// Without it (covered=press, the default), the program as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenario/over_game.h"

namespace bk::test {
namespace {

// HP's strip lies at (200, 150): its marker's pixel is (287, 160), the start
// of its line (205, 160). The game's HP bar: 200 columns from x 203, rows
// 156 to 165, so the strip's line starts on the bar's third column.
constexpr int kBarLeft = 203;
constexpr int kBarTop = 156;
constexpr int kBarWidth = 200;
constexpr int kBarHeight = 10;
constexpr Point kMarker{287, 160};
constexpr Point kStart{205, 160};
constexpr Color kMenu = rgb(52, 44, 36);

// HP on, its reference (and, with `start`, its start's colour) the full bar.
std::string covered_profile(const std::string& options, bool start = true) {
  return "[cp_hp_mp]\ncp_on=false\nhp_on=true\nmp_on=false\n"
         "[interval]\ncp_int=300\nhp_int=300\nmp_int=1000\n[colors]\nhp_color=" +
         colour_text(kFull) + "\n" +
         (start ? "hp_start_color=" + colour_text(kFull) + "\n" : std::string()) +
         "[coordinate_system]\nhp_lvl=80\nhp_top=100\nhp_left=100\n[options]\n" + options;
}

// The bar with its first `columns` full.
void draw_bar(OverGame& g, int columns) {
  g.h.desk.fill_desktop(kBarLeft, kBarTop, kBarWidth, kBarHeight, kDrained);
  g.h.desk.fill_desktop(kBarLeft, kBarTop, columns, kBarHeight, kFull);
}

// Every pixel around the bar times `factor`, as a game dims its picture.
void dim(OverGame& g, double factor) {
  auto d = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
  for (int y = kBarTop - 10; y < kBarTop + kBarHeight + 10; ++y) {
    for (int x = kBarLeft - 10; x < kBarLeft + kBarWidth + 10; ++x) {
      const Color c = g.h.desk.screen_pixel(x, y);
      g.h.desk.fill_desktop(x, y, 1, 1, rgb(d(red_of(c)), d(green_of(c)), d(blue_of(c))));
    }
  }
}

int notices_shown(const OverGame& g) {
  int n = 0;
  for (const auto& [id, w] : g.h.desk.windows()) {
    if (w.desc.class_name == "BarkeepNotice" && w.visible) ++n;
  }
  return n;
}

struct Scene {
  const char* what;
  std::function<void(OverGame&)> draw;
  const char* options;  // more [options] lines
  bool press_presses;   // covered=press (and no line at all)
  bool skip_presses;    // covered=skip
};

const Scene kScenes[] = {
    {"a full bar", [](OverGame& g) { draw_bar(g, kBarWidth); }, "", false, false},
    {"a menu over both pixels",
     [](OverGame& g) {
       draw_bar(g, kBarWidth);
       g.h.desk.fill_desktop(kBarLeft - 20, kBarTop - 30, 260, 70, kMenu);
     },
     "", true, false},
    {"the picture dimmed by 0.41",
     [](OverGame& g) {
       draw_bar(g, kBarWidth);
       dim(g, 0.41);
     },
     "", true, false},
    {"a black loading screen",
     [](OverGame& g) { g.h.desk.fill_desktop(0, 0, 1920, 1080, rgb(0, 0, 0)); }, "", true, false},
    {"a drain to just above empty", [](OverGame& g) { draw_bar(g, 4); }, "", true, true},
    {"a drain to empty", [](OverGame& g) { draw_bar(g, 0); }, "", true, false},
    {"a chat box over the marker only",
     [](OverGame& g) {
       draw_bar(g, kBarWidth);
       g.h.desk.fill_desktop(kMarker.x - 30, kBarTop - 20, 120, 50, kMenu);
     },
     "", true, true},
    // The start's colour is compared as the marker's is, within the tolerance.
    {"a drain, the start within hp_tolerance",
     [](OverGame& g) {
       draw_bar(g, 40);
       g.h.desk.fill_desktop(kStart.x, kStart.y, 1, 1, rgb(208, 22, 48));
     },
     "hp_tolerance=8\n", true, true},
    {"a drain, the start one unit beyond hp_tolerance",
     [](OverGame& g) {
       draw_bar(g, 40);
       g.h.desk.fill_desktop(kStart.x, kStart.y, 1, 1, rgb(209, 30, 40));
     },
     "hp_tolerance=8\n", true, false},
};

TEST(Covered, WhatIsPressedUnderEachScreen) {
  for (const bool fast : {false, true}) {
    for (const char* mode : {"", "covered=press\n", "covered=skip\n"}) {
      const bool skip = std::string(mode) == "covered=skip\n";
      for (const Scene& s : kScenes) {
        const std::string options =
            std::string(fast ? "reaction=fast\nsample_ms=100\n" : "") + mode + s.options;
        SCOPED_TRACE(std::string(s.what) + " with\n" + options);
        OverGame g(covered_profile(options));
        ASSERT_EQ(g.hp().bar.sample_point(), kMarker);
        ASSERT_EQ(g.hp().bar.start_point(), kStart);
        g.at(9001);
        g.h.desk.clear_read_log();
        s.draw(g);
        g.at(11000);
        EXPECT_EQ(g.h.press_count(kVkF11) > 0, skip ? s.skip_presses : s.press_presses);
        // The panel still shows the colour read at the marker.
        const Color read = g.h.desk.screen_pixel(kMarker.x, kMarker.y);
        EXPECT_EQ(g.h.panel().hp_kod2.caption(), colour_text(read));
        EXPECT_EQ(g.h.panel().sLabel3.color(), read);
        // HP's start is read in the same request as its marker's pixel, and
        // only with covered=skip.
        ASSERT_FALSE(g.h.desk.read_log().empty());
        for (const auto& r : g.h.desk.read_log()) {
          EXPECT_EQ(std::count(r.points.begin(), r.points.end(), kMarker), 1);
          EXPECT_EQ(std::count(r.points.begin(), r.points.end(), kStart), skip ? 1 : 0);
        }
      }
    }
  }
}

// Potions flow again once the screen is gone; the covered presses never
// counted towards "out of potions?".
TEST(Covered, ACoverCostsNoPressAndCountsNothingTowardsOutOfPotions) {
  OverGame g(covered_profile("covered=skip\nempty_after=2\n"));
  g.at(9001);
  draw_bar(g, kBarWidth);
  g.h.desk.fill_desktop(kBarLeft - 20, kBarTop - 30, 260, 70, kMenu);
  g.at(20000);
  EXPECT_EQ(g.h.press_count(kVkF11), 0);
  EXPECT_NE(g.h.panel().CoolTrayIcon1.tip().find("HP 0"), std::string::npos)
      << g.h.panel().CoolTrayIcon1.tip();
  // The menu closes on a drained bar: the potion tick at 20100 looks again
  // and presses, the first in a row; the second brings the notice.
  draw_bar(g, 60);
  g.at(20101);
  ASSERT_EQ(g.h.press_count(kVkF11), 1);
  EXPECT_EQ(notices_shown(g), 0);
  g.at(20401);
  ASSERT_EQ(g.h.press_count(kVkF11), 2);
  EXPECT_EQ(notices_shown(g), 1);
}

void menu(OverGame& g) {
  draw_bar(g, kBarWidth);
  g.h.desk.fill_desktop(kBarLeft - 20, kBarTop - 30, 260, 70, kMenu);
}

// F11 presses from now until `ms`.
int presses_until(OverGame& g, std::int64_t ms) {
  const int before = g.h.press_count(kVkF11);
  g.at(ms);
  return g.h.press_count(kVkF11) - before;
}

// A notch down and one up over HP's tag: the marker back where it was, and
// the last capture at its pixel.
void wheel_capture(OverGame& g) {
  g.h.desk.mouse_move(200 + 204, 150 + 11);
  g.h.desk.wheel(-120);
  g.h.desk.wheel(120);
}

TEST(CoveredProfile, TheStartColourIsLoadedOnlyWhenItIsAColour) {
  struct Case {
    const char* line;  // nullptr: no such key
    bool guarded;
  };
  const Case cases[] = {
      {"hp_start_color=2629320\n", true},  // kFull
      {nullptr, false},
      {"hp_start_color=\n", false},
      {"hp_start_color=junk\n", false},
      {"hp_start_color=4294967295\n", false},  // a point that could not be read
      {"hp_start_color=16777216\n", false},
      {"cp_start_color=2629320\nmp_start_color=2629320\n", false},
  };
  ASSERT_EQ(colour_text(kFull), "2629320");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no key");
    std::string config = covered_profile("covered=skip\n", false);
    if (c.line) config.insert(config.find("[coordinate_system]"), c.line);
    OverGame g(config);
    g.at(9001);
    menu(g);
    EXPECT_EQ(presses_until(g, 11000) > 0, !c.guarded);
  }
}

TEST(CoveredProfile, EachCaptureTakesTheStartWithTheMarkerAndASaveKeepsIt) {
  OverGame g(covered_profile("covered=skip\n", false));
  g.at(9001);
  menu(g);
  EXPECT_GT(presses_until(g, 11000), 0) << "a profile without the start guards nothing";

  draw_bar(g, kBarWidth);
  g.h.desk.clear_read_log();
  wheel_capture(g);
  ASSERT_EQ(g.h.desk.read_log().size(), 2u);
  EXPECT_EQ(g.h.desk.read_log().back().points, (std::vector<Point>{kMarker, kStart}));
  EXPECT_EQ(g.h.panel().hp_kod1.caption(), colour_text(kFull));
  ASSERT_EQ(g.h.p.monitor->start_colour(kHP), kFull);
  menu(g);
  EXPECT_EQ(presses_until(g, 13000), 0);

  g.h.desk.set_foreground(g.game);
  g.h.desk.press_key(kVkS, kModControl);
  const std::string saved = g.h.read_config();
  EXPECT_NE(saved.find("\nhp_start_color=2629320\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("cp_start_color"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("mp_start_color"), std::string::npos) << saved;

  // Loaded again elsewhere: the guard comes with the profile.
  OverGame again(saved);
  again.at(9001);
  menu(again);
  EXPECT_EQ(presses_until(again, 11000), 0);
  draw_bar(again, 30);
  EXPECT_GT(presses_until(again, 12000), 0);
}

// covered=press reads no start and keeps none: a capture forgets the one
// loaded, and the next save clears it, so it cannot come back stale.
TEST(CoveredProfile, WithPressACaptureReadsOnePointAndTheSaveClearsTheStart) {
  OverGame g(covered_profile("covered=press\n"));
  g.at(9001);
  draw_bar(g, kBarWidth);
  g.h.desk.clear_read_log();
  wheel_capture(g);
  ASSERT_EQ(g.h.desk.read_log().size(), 2u);
  EXPECT_EQ(g.h.desk.read_log().back().points, std::vector<Point>{kMarker});
  EXPECT_EQ(g.h.p.monitor->start_colour(kHP), std::nullopt);

  g.h.desk.set_foreground(g.game);
  g.h.desk.press_key(kVkS, kModControl);
  std::string saved = g.h.read_config();
  EXPECT_NE(saved.find("hp_start_color=\n"), std::string::npos) << saved;

  saved.replace(saved.find("covered=press"), 13, "covered=skip");
  OverGame again(saved);
  again.at(9001);
  menu(again);
  EXPECT_GT(presses_until(again, 11000), 0);
}

}  // namespace
}  // namespace bk::test
