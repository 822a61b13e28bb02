// Sampling ticks, reference captures and potion keys, with the channel and
// monitoring switches that start and stop them.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace bk::test {
namespace {

constexpr Color kFullBar = rgb(200, 30, 40);
constexpr Color kDrained = rgb(35, 35, 35);

class Monitoring : public ::testing::Test {
 protected:
  void SetUp() override {
    h.skip_logo();
    h.desk.fill_desktop(0, 0, 1920, 1080, kFullBar);
  }
  Channel& channel(int i) { return h.p.monitor->channel(i); }
  void switch_on(int i) { h.click(channel(i).off); }
  // Sets the game pixel under a channel's sample point.
  void game(int i, Color c) {
    const Point s = channel(i).bar.sample_point();
    h.desk.fill_desktop(s.x, s.y, 1, 1, c);
  }
  void toggle() { h.desk.press_key(kVkTab); }

  Harness h;
};

TEST_F(Monitoring, OffChannelKeepsSamplingTextButFreezesItsSwatch) {
  TForm4& p = h.panel();
  // Hidden windows still define their sample points.
  h.p.Form2->set_position(100, 100);
  h.p.Form1->set_position(100, 200);
  game(kHP, rgb(1, 2, 3));
  h.desk.advance(500);
  EXPECT_EQ(p.hp_kod2.caption(), std::to_string(rgb(1, 2, 3)));
  EXPECT_EQ(p.sLabel3.color(), rgb(0, 0, 0)) << "switched off: swatch frozen";
  switch_on(kHP);
  game(kHP, rgb(4, 5, 6));
  h.desk.advance(500);
  EXPECT_EQ(p.sLabel3.color(), rgb(4, 5, 6));
  // CP's off-screen panel takes the colour whether CP is on or not.
  game(kCP, rgb(7, 8, 9));
  h.desk.advance(500);
  EXPECT_EQ(p.Panel1.color(), rgb(7, 8, 9));
  EXPECT_EQ(p.sLabel1.color(), rgb(0, 0, 0));
}

TEST_F(Monitoring, CaptureWorksWhileOffAndEqualsTheNextSample) {
  TForm4& p = h.panel();
  h.p.Form3->set_position(100, 100);
  game(kMP, rgb(10, 20, 30));
  p.mp_etalon_col.click();
  EXPECT_EQ(p.mp_kod1.caption(), "1971210");
  EXPECT_EQ(p.sLabel6.color(), rgb(10, 20, 30));
  h.desk.advance(500);
  EXPECT_EQ(p.mp_kod1.caption(), p.mp_kod2.caption());
  // Button2 gives the HP current swatch the CP reference colour, nothing else.
  p.sLabel2.set_color(rgb(9, 9, 9));
  p.Button2.click();
  EXPECT_EQ(p.sLabel3.color(), rgb(9, 9, 9));
}

TEST_F(Monitoring, DrainedHpPressesF11OncePerPeriodAndNoneWhileFull) {
  switch_on(kHP);
  h.p.monitor->channel(kHP).capture.click();  // reference while full
  toggle();
  h.desk.advance(1000);  // the sampling tick enables F11; the bar is full
  EXPECT_EQ(h.presses(kVkF11), "");
  game(kHP, kDrained);
  h.desk.clear_key_events();
  h.desk.advance(3000);
  // 300 ms period: ten ticks in 3 s, less the up to 500 ms before a tick saw it drained.
  const int n = h.press_count(kVkF11);
  EXPECT_GE(n, 8);
  EXPECT_LE(n, 10);
  std::string expected;
  for (int i = 0; i < n; ++i) expected += "du";
  EXPECT_EQ(h.presses(kVkF11), expected) << "one down and one up per tick";
  EXPECT_EQ(h.press_count(kVkF10) + h.press_count(kVkF12), 0);
  // Spacing is the period exactly.
  std::vector<std::int64_t> downs;
  for (const auto& e : h.desk.key_events()) {
    if (!e.up) downs.push_back(e.time);
  }
  for (std::size_t i = 1; i < downs.size(); ++i) EXPECT_EQ(downs[i] - downs[i - 1], 300);
  // Refilled: presses stop after the next sampling tick.
  game(kHP, kFullBar);
  h.desk.advance(500);
  h.desk.clear_key_events();
  h.desk.advance(2000);
  EXPECT_EQ(h.press_count(kVkF11), 0);
}

TEST_F(Monitoring, PausingLetsPressesRunUntilTheNextSamplingTickOnly) {
  switch_on(kHP);
  toggle();  // at 8600; no reference captured: every tick presses
  // The 9000 sampling tick starts F11: it presses at 9300, 9600, 9900, 10200.
  h.desk.advance(1410);
  ASSERT_EQ(h.press_count(kVkF11), 3);
  toggle();  // paused at 10010
  ASSERT_TRUE(h.panel().Image3.visible());
  h.desk.clear_key_events();
  h.desk.advance(3000);
  // 10200 still presses; the 10500 sampling tick stops F11 before its own 10500 tick.
  ASSERT_EQ(h.presses(kVkF11), "du");
  EXPECT_EQ(h.desk.key_events()[0].time, h.desk.time_at(10200));
  EXPECT_FALSE(h.panel().F11.enabled());
}

TEST_F(Monitoring, FirstKeyCheckComesOnePeriodAfterTheEnablingTick) {
  toggle();
  h.desk.advance(410);  // monitoring active since 8600; sampled at 9000
  switch_on(kMP);       // at 9010: 1000 ms period, never captured
  h.desk.clear_key_events();
  // The 9500 tick enables F12; its first check is one period later.
  h.desk.advance(1489);
  EXPECT_EQ(h.press_count(kVkF12), 0);
  h.desk.advance(1);
  EXPECT_EQ(h.presses(kVkF12), "du");
  EXPECT_EQ(h.desk.key_events()[0].time, h.desk.time_at(10500));
}

TEST_F(Monitoring, OffscreenSamplePointPressesAtEveryTick) {
  switch_on(kCP);
  h.p.monitor->channel(kCP).capture.click();
  toggle();
  h.desk.advance(1000);
  EXPECT_EQ(h.press_count(kVkF10), 0);
  h.p.Form1->set_left(-3000);
  h.desk.advance(500);
  EXPECT_EQ(h.panel().cp_kod2.caption(), "4294967295");
  h.desk.clear_key_events();
  h.desk.advance(900);
  EXPECT_EQ(h.press_count(kVkF10), 3);
}

// No strip lies over the window: no game is known, and the keys go wherever
// the focus is, as they always did.
TEST_F(Monitoring, WhileNoGameIsKnownKeysGoToTheFocusedWindow) {
  const WindowId game_window = h.desk.add_external_window("GameClass", {0, 0, 800, 600});
  switch_on(kHP);
  toggle();
  h.desk.set_foreground(game_window);
  h.desk.advance(1000);
  ASSERT_FALSE(h.desk.key_events().empty());
  for (const auto& e : h.desk.key_events()) EXPECT_EQ(e.focus, game_window);
}

}  // namespace
}  // namespace bk::test
