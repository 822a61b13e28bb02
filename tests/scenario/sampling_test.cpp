// Sampling instants: the three sampling timers fire together and their
// points are read with one platform call; a screen that cannot be read at
// all is reported once.
#include <gtest/gtest.h>

#include "resources/our_texts.h"
#include "support/harness.h"

namespace bk::test {
namespace {

constexpr Color kCpBar = rgb(200, 30, 40);
constexpr Color kHpBar = rgb(30, 200, 40);
constexpr Color kMpBar = rgb(30, 40, 200);
constexpr Cause kCause = Cause::NativeWaylandScreen;

// Three strips switched on, one above the other as over a game's bars.
struct Bars {
  Bars() {
    h.skip_logo();
    h.desk.fill_desktop(0, 0, 1920, 1080, rgb(90, 90, 90));
    const std::array<Point, 3> at = {Point{300, 200}, Point{300, 228}, Point{300, 256}};
    const std::array<Color, 3> bar = {kCpBar, kHpBar, kMpBar};
    for (int i = 0; i < 3; ++i) {
      h.click(channel(i).off);
      channel(i).bar.set_position(at[i].x, at[i].y);
      game(i, bar[i]);
    }
  }
  Channel& channel(int i) { return h.p.monitor->channel(i); }
  void game(int i, Color c) {
    const Point s = channel(i).bar.sample_point();
    h.desk.fill_desktop(s.x, s.y, 1, 1, c);
  }
  std::vector<Point> points(std::initializer_list<int> channels) {
    std::vector<Point> out;
    for (int i : channels) out.push_back(channel(i).bar.sample_point());
    return out;
  }
  void toggle() { h.desk.press_key(kVkTab); }

  Harness h;
};

class Sampling : public ::testing::Test, protected Bars {
 protected:
  // Moves time to `ms` in one step, as a loop that woke late.
  void wake_at(std::int64_t ms) { h.app.on_time(h.desk.time_at(ms)); }
};

TEST_F(Sampling, OneCallPerInstantReadsTheThreePointsInChannelOrder) {
  h.desk.clear_read_log();
  const int calls = h.desk.pixel_read_calls();
  h.desk.advance(2000);
  ASSERT_EQ(h.desk.pixel_read_calls() - calls, 4);
  for (const auto& read : h.desk.read_log()) {
    EXPECT_EQ(read.time % 500, 0);
    EXPECT_EQ(read.points, points({kCP, kHP, kMP}));
  }
  TForm4& p = h.panel();
  EXPECT_EQ(p.cp_kod2.caption(), colour_text(kCpBar));
  EXPECT_EQ(p.hp_kod2.caption(), colour_text(kHpBar));
  EXPECT_EQ(p.mp_kod2.caption(), colour_text(kMpBar));
  EXPECT_EQ(p.sLabel1.color(), kCpBar);
  EXPECT_EQ(p.sLabel3.color(), kHpBar);
  EXPECT_EQ(p.sLabel5.color(), kMpBar);
  EXPECT_EQ(p.Panel1.color(), kCpBar);
  // A switched-off channel is still read, in the same call; only its swatch stays.
  h.click(channel(kHP).on);
  game(kHP, rgb(1, 2, 3));
  h.desk.clear_read_log();
  h.desk.advance(500);
  ASSERT_EQ(h.desk.read_log().size(), 1u);
  EXPECT_EQ(h.desk.read_log()[0].points, points({kCP, kHP, kMP}));
  EXPECT_EQ(p.hp_kod2.caption(), colour_text(rgb(1, 2, 3)));
  EXPECT_EQ(p.sLabel3.color(), kHpBar);
}

TEST_F(Sampling, PointsOffTheDesktopAreNotAskedFor) {
  Harness fresh;  // every strip still at its start place, off the desktop
  fresh.desk.advance(1500);
  EXPECT_EQ(fresh.desk.pixel_read_calls(), 0);
  TForm4& p = fresh.panel();
  for (const Label* l : {&p.cp_kod2, &p.hp_kod2, &p.mp_kod2}) EXPECT_EQ(l->caption(), "4294967295");

  // One strip on the desktop: its point alone, once per instant.
  fresh.p.Form2->set_position(100, 100);
  fresh.desk.advance(1000);
  ASSERT_EQ(fresh.desk.read_log().size(), 2u);
  EXPECT_EQ(fresh.desk.read_log()[1].points,
            std::vector<Point>{fresh.p.monitor->channel(kHP).bar.sample_point()});
  EXPECT_EQ(p.cp_kod2.caption(), "4294967295");
  EXPECT_NE(p.hp_kod2.caption(), "4294967295");
}

TEST_F(Sampling, TimersThatNoLongerCoincideReadAtTheirOwnInstantsAndTogetherWhenLate) {
  // Something kept the HP tick from its instant (an error box opened in a
  // tick of its own): from then on it fires 100 ms after the others.
  TForm4& p = h.panel();
  h.desk.advance(400);  // at 9000 every channel was read
  p.hp_cur_col.set_interval(100);
  h.desk.advance(100);  // HP fires at 9100 on its own
  p.hp_cur_col.set_interval(500);
  p.hp_cur_col.set_enabled(false);
  p.hp_cur_col.set_enabled(true);  // next HP tick at 9600
  h.desk.clear_read_log();
  h.desk.advance(1000);  // 9500 CP+MP, 9600 HP, 10000 CP+MP, 10100 HP
  ASSERT_EQ(h.desk.read_log().size(), 4u);
  EXPECT_EQ(h.desk.read_log()[0].points, points({kCP, kMP}));
  EXPECT_EQ(h.desk.read_log()[1].points, points({kHP}));
  EXPECT_EQ(h.desk.read_log()[1].time, h.desk.time_at(9600));
  EXPECT_EQ(p.hp_kod2.caption(), colour_text(kHpBar));
  EXPECT_EQ(p.mp_kod2.caption(), colour_text(kMpBar));

  // A loop that wakes late fires every overdue timer at once: one call again.
  h.desk.clear_read_log();
  game(kHP, rgb(4, 5, 6));
  wake_at(10700);
  ASSERT_EQ(h.desk.read_log().size(), 1u);
  EXPECT_EQ(h.desk.read_log()[0].points, points({kCP, kHP, kMP}));
  EXPECT_EQ(p.hp_kod2.caption(), colour_text(rgb(4, 5, 6)));
}

TEST_F(Sampling, APotionPeriodChangeLeavesTheSamplingInstantsAlone) {
  h.click(h.panel().cp300);  // CP's potion period becomes 1000
  h.desk.clear_read_log();
  h.desk.advance(1500);
  ASSERT_EQ(h.desk.read_log().size(), 3u);
  for (const auto& read : h.desk.read_log()) EXPECT_EQ(read.points.size(), 3u);
}

TEST_F(Sampling, PotionTicksOfOneInstantShareOneRead) {
  for (int i = 0; i < 3; ++i) channel(i).bar.capture_reference();  // the full bars
  toggle();  // monitoring on at 8600; the potion timers run from the 9000 instant
  h.desk.advance(400);
  game(kCP, rgb(90, 90, 90));
  game(kHP, rgb(90, 90, 90));
  h.desk.advance(500);  // the 9500 instant sees both bars drained
  h.desk.clear_read_log();
  h.desk.clear_key_events();
  h.desk.advance(100);  // 9600: both potion timers tick
  ASSERT_EQ(h.desk.read_log().size(), 1u);
  EXPECT_EQ(h.desk.read_log()[0].points, points({kCP, kHP}));
  EXPECT_EQ(h.press_count(kVkF10), 1);
  EXPECT_EQ(h.press_count(kVkF11), 1);
  // A bar that came back since the instant is not pressed for.
  game(kHP, kHpBar);
  h.desk.clear_read_log();
  h.desk.advance(300);  // 9900
  ASSERT_EQ(h.desk.read_log().size(), 1u);
  EXPECT_EQ(h.desk.read_log()[0].points, points({kCP, kHP}));
  EXPECT_EQ(h.press_count(kVkF10), 2);
  EXPECT_EQ(h.press_count(kVkF11), 1);
}

TEST_F(Sampling, AScreenThatCannotBeReadIsReportedOnceAfterThreeSeconds) {
  toggle();  // monitoring on at 8600
  h.desk.advance(400);
  h.desk.set_unreadable(kCause);  // from the 9500 instant on, every read fails
  h.desk.advance(3400);           // up to 12400: failing for 2.9 s
  EXPECT_TRUE(h.desk.message_boxes().empty());
  h.desk.advance(100);  // the 12500 instant: 3 s
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_EQ(h.desk.message_boxes()[0].time, h.desk.time_at(12500));
  EXPECT_EQ(h.desk.message_boxes()[0].text, our_text(cause_text(kCause), Language::kRu) + ".");
  // Said after the instant's last tick: every channel took that reading.
  TForm4& p = h.panel();
  for (const Label* l : {&p.cp_kod2, &p.hp_kod2, &p.mp_kod2}) EXPECT_EQ(l->caption(), "4294967295");
  // Once: the keys go on being pressed, nothing more is said.
  h.desk.clear_key_events();
  h.desk.advance(10000);
  EXPECT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_GT(h.press_count(kVkF11), 0);
}

// Runs of failing reads that must not be reported.
TEST(SamplingWatch, FailuresCountOnlyWhileMonitoringAndOnlyWhenNoPointReads) {
  struct Case {
    const char* what;
    bool monitoring;
    std::function<void(Bars&)> step;  // before every 250 ms of failing reads
  };
  const std::vector<Case> cases = {
      {"monitoring paused", false, [](Bars&) {}},
      {"a good read every 2.5 s", true,
       [](Bars& t) {
         // Readable for the instants at multiples of 2500 ms.
         t.h.desk.set_unreadable(t.h.desk.elapsed() % 2500 >= 2250 ? Cause::Unknown : kCause);
       }},
      {"strips dragged off the desktop", true,
       [](Bars& t) {
         if (t.h.desk.elapsed() >= 10000)
           for (int i = 0; i < 3; ++i) t.channel(i).bar.set_left(-3000);
       }},
      {"the MP strip still over something readable", true,
       [](Bars& t) {
         const Point mp = t.channel(kMP).bar.sample_point();
         t.h.desk.set_unreadable(kCause, Rect{0, 0, 1920, mp.y});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bars t;
    if (c.monitoring) t.toggle();
    t.h.desk.set_unreadable(kCause);
    for (int step = 0; step < 40; ++step) {
      c.step(t);
      t.h.desk.advance(250);
    }
    EXPECT_TRUE(t.h.desk.message_boxes().empty());
  }
}

}  // namespace
}  // namespace bk::test
