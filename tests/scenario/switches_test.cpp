// Channel switches, period selectors and bar visibility on the main panel.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace bk::test {
namespace {

// SetUp waits the 8.6 s start-up logo out, so every test begins with the panel ready to take
// clicks.
class Switches : public ::testing::Test {
 protected:
  void SetUp() override { h.skip_logo(); }
  Channel& channel(int i) { return h.p.monitor->channel(i); }
  // Lists the periods whose selector pictures are visible, e.g. "300 " when only the 300 ms
  // picture shows. The tests expect exactly one at a time.
  std::string visible_selectors(int i) {
    std::string out;
    for (std::size_t k = 0; k < kPeriods.size(); ++k) {
      if (channel(i).selectors[k]->visible()) out += std::to_string(kPeriods[k]) + " ";
    }
    return out;
  }
  // Counts the mouseclick.wav cues played so far, so a test can compare counts before and after a
  // click.
  int clicks() const {
    int n = 0;
    for (const auto& s : h.desk.sounds()) n += s.path.ends_with("mouseclick.wav") ? 1 : 0;
    return n;
  }
  Harness h;
};

TEST_F(Switches, SwitchOnPlacesTheBarWindow30PxAboveThePanelWithTheClickCue) {
  TForm4& p = h.panel();
  for (int i : {kCP, kHP, kMP}) {
    Channel& c = channel(i);
    // Moving the bar away first shows that switching on places it again each time.
    c.bar.set_position(5, 5);  // wherever it was before
    const int before = clicks();
    h.click(c.off);
    EXPECT_TRUE(c.on.visible());
    EXPECT_FALSE(c.off.visible());
    EXPECT_TRUE(c.bar.visible());
    EXPECT_EQ(c.bar.left(), p.left());
    EXPECT_EQ(c.bar.top(), p.top() - 30);
    EXPECT_EQ(clicks(), before + 1);
  }
  // Switching off is silent and keeps the position.
  const int before = clicks();
  // Clicking the visible "on" picture switches the channel off.
  h.click(channel(kHP).on);
  EXPECT_FALSE(channel(kHP).bar.visible());
  EXPECT_TRUE(channel(kHP).off.visible());
  EXPECT_EQ(channel(kHP).bar.top(), p.top() - 30);
  EXPECT_EQ(clicks(), before);
}

TEST_F(Switches, FiveClicksCycleThePeriodBackToTheStart) {
  const std::pair<int, int> starts[] = {{kCP, 300}, {kHP, 300}, {kMP, 1000}};
  for (auto [i, period] : starts) {
    EXPECT_EQ(visible_selectors(i), std::to_string(period) + " ");
    std::vector<int> seen;
    // Five clicks must come back to the starting picture, which shows that the cycle has exactly
    // five periods.
    for (int k = 0; k < 5; ++k) {
      Picture* shown = nullptr;
      for (Picture* s : channel(i).selectors) {
        if (s->visible()) shown = s;
      }
      ASSERT_TRUE(shown);
      h.click(*shown);
      seen.push_back(channel(i).potion.interval());
    }
    EXPECT_EQ(visible_selectors(i), std::to_string(period) + " ");
    EXPECT_EQ(channel(i).potion.interval(), period);
    EXPECT_EQ(seen.size(), 5u);
  }
  // The cycle order itself.
  std::vector<int> cycle;
  for (int k = 0; k < 5; ++k) {
    for (Picture* s : channel(kHP).selectors) {
      if (s->visible()) {
        h.click(*s);
        break;
      }
    }
    cycle.push_back(channel(kHP).potion.interval());
  }
  // From HP's 300 ms start, the order wraps from 5000 back to 200.
  EXPECT_EQ(cycle, (std::vector<int>{1000, 2000, 5000, 200, 300}));
}

TEST_F(Switches, ANewPeriodRestartsARunningPotionTimer) {
  h.desk.fill_desktop(0, 0, 1920, 1080, rgb(200, 0, 0));
  h.click(channel(kHP).off);
  h.desk.press_key(kVkTab);
  // Timeline: the logo skip ends at 8600 and this step reaches 9000. The change at 9200 restarts
  // the timer, so the next press comes at 10200, after 1000 ms and not at 9300.
  h.desk.advance(400);                  // 9000: F11 enabled, first press due at 9300
  h.desk.advance(200);                  // 9200
  h.click(*channel(kHP).selectors[1]);  // 300 -> 1000 ms
  // Drops the presses made so far, so the counts below cover only the new period.
  h.desk.clear_key_events();
  h.desk.advance(999);
  EXPECT_EQ(h.press_count(kVkF11), 0);
  h.desk.advance(1);
  EXPECT_EQ(h.press_count(kVkF11), 1);
}

TEST_F(Switches, RightPressOnHp5000HidesThePanelOtherSelectorsIgnoreIt) {
  TForm4& p = h.panel();
  h.click(p.cp300, MouseButton::Right);
  EXPECT_TRUE(p.visible());
  EXPECT_EQ(p.F10.interval(), 300) << "a right click is not a click";
  // Clicking indices 1, 2 and 3 in turn steps HP from 300 to 1000, 2000 and 5000, each click
  // hitting the picture the previous click made visible.
  for (int k = 0; k < 3; ++k) h.click(*channel(kHP).selectors[static_cast<std::size_t>(k + 1)]);
  ASSERT_TRUE(p.hp5000.visible());
  // Only this picture reacts to a right press: it hides the panel, while the program keeps running
  // and the period stays at 5000.
  h.click(p.hp5000, MouseButton::Right);
  EXPECT_FALSE(p.visible());
  EXPECT_TRUE(h.app.running());
  EXPECT_EQ(p.F11.interval(), 5000);
}

TEST_F(Switches, HideAndShowBars) {
  TForm4& p = h.panel();
  // With all channels off, showing only swaps the triangles.
  h.click(p.Image9);
  EXPECT_TRUE(p.Image10.visible());
  h.click(p.Image10);
  EXPECT_FALSE(p.Image10.visible());

  h.click(channel(kCP).off);
  h.click(channel(kMP).off);
  // A moved MP bar checks that hiding and showing keep the bars where they were.
  channel(kMP).bar.set_position(300, 300);
  h.click(p.Image9);
  for (int i : {kCP, kHP, kMP}) EXPECT_FALSE(channel(i).bar.visible());
  // Switching on while hidden shows that bar anyway; the show picture stays.
  h.click(channel(kHP).off);
  EXPECT_TRUE(channel(kHP).bar.visible());
  EXPECT_TRUE(p.Image10.visible());
  h.click(p.Image10);
  EXPECT_TRUE(channel(kCP).bar.visible());
  EXPECT_TRUE(channel(kMP).bar.visible());
  EXPECT_EQ(channel(kMP).bar.left(), 300) << "positions are kept";
  EXPECT_TRUE(p.Image9.visible());
  EXPECT_FALSE(p.Image10.visible());
}

TEST_F(Switches, Label2ReadsTheMpPeriod) {
  TForm4& p = h.panel();
  // MP's starting period is 1000, so the caption reads "1000".
  p.Label2.click();
  EXPECT_EQ(p.Label2.caption(), "1000");
}

}  // namespace
}  // namespace bk::test
