// "Out of potions?": after empty_after presses in a row that no full reading
// answered, one notice for the channel and one cue; gone when the bar is
// back or on a click. And the counts of presses in the tray icon's tip.
#include <gtest/gtest.h>

#include "scenario/over_game.h"

namespace bk::test {
namespace {

// The notice windows shown now, by their top-left corners.
int notices_shown(const OverGame& g) {
  int n = 0;
  for (const auto& [id, w] : g.h.desk.windows()) {
    if (w.desc.class_name == "BarkeepNotice" && w.visible) ++n;
  }
  return n;
}

const SimDesktop::Window* notice_window(const OverGame& g) {
  for (const auto& [id, w] : g.h.desk.windows()) {
    if (w.desc.class_name == "BarkeepNotice") return &w;
  }
  return nullptr;
}

int cues(const OverGame& g) {
  int n = 0;
  for (const auto& s : g.h.desk.sounds()) n += s.path.ends_with("tab.wav") ? 1 : 0;
  return n;
}

// HP drained for good at 9001: F11 at 9600, 9900, 10200, 10500, 10800, ...
TEST(OutOfPotions, TheNoticeShowsOnceAfterExactlyEmptyAfterPresses) {
  struct Case {
    const char* options;
    int empty_after;  // 0: never
  };
  const Case cases[] = {
      {"", 5},
      {"[options]\nempty_after=3\n", 3},
      {"[options]\nempty_after=1\n", 1},
      {"[options]\nempty_after=0\n", 0},
      {"[options]\nempty_after=3\nreaction=fast\nsample_ms=25\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    OverGame g(profile(c.options));
    const int cues_before = cues(g);
    g.at(9001);
    g.hp_bar(kDrained);
    // Step by step: nothing before the empty_after-th press, the notice with it.
    int presses = 0;
    while (presses < 12) {
      g.at(g.h.desk.elapsed() + 1);
      if (g.h.press_count(kVkF11) == presses) continue;
      presses = g.h.press_count(kVkF11);
      const bool due = c.empty_after > 0 && presses >= c.empty_after;
      ASSERT_EQ(notices_shown(g), due ? 1 : 0) << "after press " << presses;
    }
    EXPECT_EQ(cues(g) - cues_before, c.empty_after > 0 ? 1 : 0) << "one cue, never a storm";
    if (c.empty_after > 0) {
      const SimDesktop::Window* w = notice_window(g);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->desc.topmost);
      EXPECT_TRUE(w->desc.no_activate) << "the notice must leave the focus with the game";
      EXPECT_EQ(g.h.desk.foreground(), g.game);
    }
  }
}

TEST(OutOfPotions, TheNoticeGoesWhenTheBarIsBackAndComesAgainNextTime) {
  OverGame g(profile("[options]\nempty_after=3\n"));
  g.at(9001);
  g.hp_bar(kDrained);
  g.at(10201);  // presses at 9600, 9900, 10200
  ASSERT_EQ(notices_shown(g), 1);
  g.hp_bar(kFull);
  g.at(10499);
  EXPECT_EQ(notices_shown(g), 1) << "before the next reading";
  g.at(10500);  // the sampling tick reads the bar full
  EXPECT_EQ(notices_shown(g), 0);
  // A new episode: three more unanswered presses.
  g.hp_bar(kDrained);
  g.at(11001);
  const int before = g.h.press_count(kVkF11);
  while (g.h.press_count(kVkF11) < before + 2) g.at(g.h.desk.elapsed() + 1);
  EXPECT_EQ(notices_shown(g), 0);
  while (g.h.press_count(kVkF11) < before + 3) g.at(g.h.desk.elapsed() + 1);
  EXPECT_EQ(notices_shown(g), 1);
}

// Potions that work: a full reading between presses, so never the notice.
TEST(OutOfPotions, PressesAnsweredByAFullBarNeverShowIt) {
  OverGame g(profile("[options]\nempty_after=2\n"));
  for (std::int64_t t = 9001; t < 16000; t += 1000) {
    g.at(t);
    g.hp_bar(kDrained);
    g.at(t + 650);  // seen drained at the 500 tick, pressed at the potion tick
    g.hp_bar(kFull);
  }
  g.at(16000);
  EXPECT_GE(g.h.press_count(kVkF11), 4);
  EXPECT_EQ(notices_shown(g), 0);
}

TEST(OutOfPotions, AClickPutsItAwayForTheRestOfTheEpisode) {
  OverGame g(profile("[options]\nempty_after=3\n"));
  g.at(9001);
  g.hp_bar(kDrained);
  g.at(10201);
  ASSERT_EQ(notices_shown(g), 1);
  const SimDesktop::Window* w = notice_window(g);
  g.h.desk.click(w->left + 50, w->top + 30);
  EXPECT_EQ(notices_shown(g), 0);
  // This desktop gives the focus to any window clicked: the player clicks
  // the game again.
  g.h.desk.set_foreground(g.game);
  g.at(14000);
  EXPECT_EQ(notices_shown(g), 0) << "shown again while the bar never came back";
  EXPECT_GT(g.h.press_count(kVkF11), 10) << "the presses go on at the chosen rate";
}

TEST(TrayTip, CountsThePotionsOfEachChannelAtMostOnceASecond) {
  OverGame g(profile(""));
  const auto& tips = g.h.desk.tray().tips;
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back().text, "Barkeep — CP 0 · HP 0 · MP 0");
  g.at(9001);
  g.hp_bar(kDrained);
  g.at(11701);  // F11 every 300 ms from 9600: 9600 ... 11700, 8 presses
  g.hp_bar(kFull);
  g.at(13000);
  ASSERT_EQ(g.h.press_count(kVkF11), 8);
  EXPECT_EQ(tips.back().text, "Barkeep — CP 0 · HP 8 · MP 0");
  for (std::size_t i = 1; i < tips.size(); ++i) {
    EXPECT_GE(tips[i].time - tips[i - 1].time, TrayIcon::kTipMs) << tips[i].text;
    EXPECT_NE(tips[i].text, tips[i - 1].text);
  }
  // The first press shows at once; the rest no later than a second after.
  EXPECT_EQ(tips[1].time, g.h.desk.time_at(9600));
  EXPECT_EQ(tips[1].text, "Barkeep — CP 0 · HP 1 · MP 0");
  // Shown at 10600 (4) and 11600 (7); the 8th a second later.
  EXPECT_EQ(tips.back().time, g.h.desk.time_at(12600));
  // A restarted panel host gets the icon back with its tip.
  g.h.desk.restart_taskbar();
  EXPECT_EQ(tips.back().text, "Barkeep — CP 0 · HP 8 · MP 0");
  EXPECT_EQ(g.h.desk.tray().tip, tips.back().text);
}

}  // namespace
}  // namespace bk::test
