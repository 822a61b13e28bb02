// config.ini's [options]: fast reaction (the sampling tick presses at once,
// the potion period still between two presses) and the sampling period;
// without them, the program as it always was.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "scenario/over_game.h"

namespace bk::test {
namespace {

// One run of drains and refills, as a log of everything the program did to
// the desktop that a user could notice.
struct Trace {
  std::vector<SimDesktop::KeyEvent> keys;
  std::vector<std::int64_t> reads;
  std::vector<std::string> texts;
  bool operator==(const Trace&) const = default;
};

Trace drain_and_refill(const std::string& config) {
  OverGame g(config);
  Trace t;
  g.h.desk.clear_read_log();
  const std::tuple<std::int64_t, Color> steps[] = {
      {9001, kDrained},  {9700, kFull},  {10333, kDrained}, {10480, kFull},
      {11111, kDrained}, {13000, kFull}, {13250, kDrained}, {14000, kFull}};
  for (const auto& [when, colour] : steps) {
    g.at(when);
    g.hp_bar(colour);
    t.texts.push_back(g.h.panel().hp_kod2.caption());
  }
  g.at(16000);
  for (auto e : g.h.desk.key_events()) {
    e.time -= g.h.desk.time_at(0);
    t.keys.push_back(e);
  }
  t.reads = g.read_times();
  return t;
}

TEST(Options, WithoutFastReactionEverythingIsAsBefore) {
  const Trace before = drain_and_refill(profile(""));
  // Monitoring from 8600: the 9000 tick starts F11 (9300, 9600, ...); the
  // drain at 9001 is first seen at 9500 and pressed at 9600.
  ASSERT_FALSE(before.keys.empty());
  EXPECT_EQ(before.keys[0].time, 9600);
  for (const char* options :
       {"[options]\n", "[options]\nreaction=normal\n",
        "[options]\nreaction=Normal\nsample_ms=500\n",
        "[options]\nreaction=slow\nsample_ms=0x1F4\n", "[options]\nsample_ms=five hundred\n",
        "[option]\nreaction=fast\n", "[options]\ntolerance=0\nhp_tolerance=0\n",
        "[options]\ntolerance=none\n", "[option]\ntolerance=40\n",
        "[options]\ncp_tolerance=40\nmp_tolerance=40\n",
        "[options]\nkey_hold_ms=0\nempty_after=0\n", "[options]\nempty_after=1\n",
        "[options]\ncovered=press\n", "[options]\ncovered=skipped\n",
        // No start colour in the profile: nothing to guard, nothing more read.
        "[options]\ncovered=skip\n"}) {
    SCOPED_TRACE(options);
    const Trace t = drain_and_refill(profile(options));
    EXPECT_EQ(t.keys, before.keys);
    EXPECT_EQ(t.reads, before.reads);
    EXPECT_EQ(t.texts, before.texts);
  }
}

TEST(Options, FastReactionPressesAtTheFirstSamplingTickThatSeesTheBarLow) {
  struct Case {
    const char* options;
    std::int64_t first;   // the drain at 9001, just after a sampling tick
    std::int64_t second;  // the drain at 10751, likewise
  };
  const Case cases[] = {
      {"[options]\nreaction=fast\nsample_ms=250\n", 9250, 11000},
      {"[options]\nreaction=FAST\nsample_ms=100\n", 9100, 10800},
      {"[options]\nreaction=fast\nsample_ms=25\n", 9025, 10775},
      {"[options]\nreaction=fast\nsample_ms=20\n", 9020, 10760},
      {"[options]\nreaction=fast\n", 9500, 11000},
      // The same periods without fast reaction wait for the potion tick too.
      {"[options]\nsample_ms=250\n", 9350, 11150},
      {"[options]\nsample_ms=100\n", 9300, 10800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    OverGame g(profile(c.options));
    g.at(9001);
    g.hp_bar(kDrained);
    g.at(c.first - 1);
    EXPECT_TRUE(g.f11_downs().empty());
    g.at(c.first);
    EXPECT_EQ(g.f11_downs(), std::vector<std::int64_t>{c.first});
    g.hp_bar(kFull);  // the potion refills the bar
    g.at(10751);
    g.hp_bar(kDrained);
    g.at(c.second);
    EXPECT_EQ(g.f11_downs(), (std::vector<std::int64_t>{c.first, c.second}));
    EXPECT_EQ(g.h.presses(kVkF11), "dudu");
    for (const auto& e : g.h.desk.key_events()) EXPECT_EQ(e.focus, g.game);
    EXPECT_EQ(g.h.press_count(kVkF10) + g.h.press_count(kVkF12), 0);
  }
}

TEST(Options, FastReactionKeepsThePotionPeriodBetweenPresses) {
  struct Case {
    int sample_ms;
    int period;
  };
  const Case cases[] = {{100, 300}, {250, 300}, {250, 200}, {1000, 200}, {100, 1000}, {300, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sample_ms=" + std::to_string(c.sample_ms) + " period " +
                 std::to_string(c.period));
    OverGame g(profile("[options]\nreaction=fast\nsample_ms=" + std::to_string(c.sample_ms) + "\n",
                       c.period));
    // Low for good: a press at the first tick that sees it, then one per period.
    g.at(9001);
    g.hp_bar(kDrained);
    g.at(14000);
    const std::vector<std::int64_t> downs = g.f11_downs();
    ASSERT_GE(downs.size(), 2u);
    EXPECT_EQ(downs[0] % c.sample_ms, 0) << "the first press comes at a sampling tick";
    EXPECT_LE(downs[0] - 9001, c.sample_ms);
    for (std::size_t i = 1; i < downs.size(); ++i) EXPECT_EQ(downs[i] - downs[i - 1], c.period);

    // Refilled, then low again: the first sampling tick presses; refilled
    // at once and low again before the period is over: the press waits for
    // the period, then comes at once.
    g.hp_bar(kFull);
    g.at(16000);
    g.h.desk.clear_key_events();
    g.hp_bar(kDrained);
    const std::int64_t next = (16000 / c.sample_ms + 1) * c.sample_ms;
    g.at(next);
    ASSERT_EQ(g.f11_downs(), std::vector<std::int64_t>{next});
    g.hp_bar(kFull);
    g.at(next + 1);
    g.hp_bar(kDrained);
    g.at(next + c.period - 1);
    EXPECT_EQ(g.f11_downs().size(), 1u) << "a press within the period";
    g.at(next + c.period);
    EXPECT_EQ(g.f11_downs(), (std::vector<std::int64_t>{next, next + c.period}))
        << "the press waited longer than the period";
  }
}

// Tens of milliseconds: wherever within a sampling period the bar drops,
// its key reaches the game by the next sampling tick, and a bar that stays
// low is pressed once a potion period.
TEST(Options, AtTwentyFiveMillisecondsADropIsPressedWithinOnePeriod) {
  OverGame g(profile("[options]\nreaction=fast\nsample_ms=25\n"));
  std::int64_t drop = 9001;
  for (int offset = 0; offset < 25; offset += 3) {
    SCOPED_TRACE("drop " + std::to_string(offset) + " ms after a sampling tick");
    drop = (drop / 25 + 30) * 25 + offset;  // a potion period since the last press
    g.at(drop);
    g.hp_bar(kDrained);
    g.h.desk.clear_key_events();
    g.at(drop + 25);
    const std::vector<std::int64_t> downs = g.f11_downs();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_GT(downs[0], drop);
    EXPECT_LE(downs[0] - drop, 25);
    EXPECT_EQ(g.h.presses(kVkF11), "du");
    g.at(drop + 300);
    EXPECT_EQ(g.f11_downs().size(), 1u) << "a second press within the potion period";
    g.at(drop + 326);
    EXPECT_EQ(g.f11_downs().size(), 2u) << "a bar that stays low is pressed again";
    g.hp_bar(kFull);
  }
}

// Sampling 40 times a second costs the samples and nothing else: the loop
// wakes only at the sampling instants, an unchanged panel is not painted
// again, and a bar that stays low is pressed at its channel's rate.
TEST(Options, AtTwentyFiveMillisecondsOnlyTheSamplingGrowsWithTheRate) {
  OverGame g(profile("[options]\nreaction=fast\nsample_ms=25\n"));
  const WindowId panel = g.h.panel().handle();
  g.at(10001);
  const int painted = g.h.desk.window(panel)->presents;
  for (std::int64_t t = 10025; t <= 12000; t += 25) {
    EXPECT_EQ(g.h.app.next_deadline(), g.h.desk.time_at(t));
    g.at(t);
  }
  EXPECT_EQ(g.h.desk.window(panel)->presents, painted) << "the full bars repainted the panel";
  g.hp_bar(kDrained);
  g.at(14000);
  // The current swatch changed once; one press a potion period.
  EXPECT_EQ(g.h.desk.window(panel)->presents, painted + 1);
  EXPECT_EQ(g.h.press_count(kVkF11), 7);
}

TEST(Options, AChannelWithoutAPeriodPressesNeitherWay) {
  OverGame g(profile("[options]\nreaction=fast\nsample_ms=100\n", 0));
  g.at(9001);
  g.hp_bar(kDrained);
  g.at(12000);
  EXPECT_TRUE(g.h.desk.key_events().empty());
}

TEST(Options, FastReactionSendsKeysOnlyIntoTheGameInFront) {
  OverGame g(profile("[options]\nreaction=fast\nsample_ms=250\n"));
  g.hp_bar(kDrained);
  g.h.desk.set_foreground(g.editor);
  g.at(11000);
  EXPECT_TRUE(g.h.desk.key_events().empty()) << "a potion key went to another program";
  // A change no event told of counts too.
  g.h.desk.set_foreground(g.game);
  g.h.desk.set_foreground_unreported(g.editor);
  g.at(12060);
  EXPECT_TRUE(g.h.desk.key_events().empty()) << "a potion key went to another program";
  // Back in the game: the next sampling tick presses (the potion timer's
  // next tick is at 12350).
  g.h.desk.set_foreground(g.game);
  g.at(12300);
  EXPECT_EQ(g.f11_downs(), std::vector<std::int64_t>{12250});
  for (const auto& e : g.h.desk.key_events()) EXPECT_EQ(e.focus, g.game);
}

TEST(Options, FastReactionToAnElevatedGameWarnsOnceAndSendsNothing) {
  OverGame g(profile("[options]\nreaction=fast\nsample_ms=250\n"));
  g.h.desk.set_elevated(g.game, true);
  g.h.desk.press_key(kVkL, kModControl);  // found again, elevated now
  g.hp_bar(kDrained);
  g.at(12000);
  EXPECT_TRUE(g.h.desk.key_events().empty());
  ASSERT_EQ(g.h.desk.message_boxes().size(), 1u);
  EXPECT_NE(
      g.h.desk.message_boxes()[0].text.find("Запустите Barkeep тоже от имени администратора."),
      std::string::npos);
  EXPECT_TRUE(g.h.app.running());
  // The sampling goes on after the box.
  g.hp_bar(rgb(60, 60, 60));
  g.at(12250);
  EXPECT_EQ(g.h.panel().hp_kod2.caption(), colour_text(rgb(60, 60, 60)));
}

TEST(Options, SampleMsSetsTheSamplingPeriodWithinItsBounds) {
  struct Case {
    const char* options;
    int period;
  };
  const Case cases[] = {
      {"", 500},
      {"[options]\nsample_ms=250\n", 250},
      {"[options]\nsample_ms=100\n", 100},
      {"[options]\nsample_ms=1000\n", 1000},
      {"[options]\nsample_ms=50\n", 50},
      {"[options]\nsample_ms=20\n", 20},
      {"[options]\nsample_ms=19\n", 20},
      {"[options]\nsample_ms=0\n", 20},
      {"[options]\nsample_ms=5000\n", 1000},
      {"[options]\nsample_ms=250ms\n", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    OverGame g(profile(c.options));
    g.h.desk.clear_read_log();
    g.at(20000);
    const std::vector<std::int64_t> reads = g.read_times();
    ASSERT_GE(reads.size(), 5u);
    // From start-up on: the same instants as if the period had always been this one.
    EXPECT_EQ(reads[0] % c.period, 0);
    for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_EQ(reads[i] - reads[i - 1], c.period);
    for (const auto& r : g.h.desk.read_log())
      EXPECT_EQ(r.points.size(), 3u) << "one read an instant";
  }
}

TEST(Options, CtrlLTakesTheOptionsOfTheFileAsItIsNow) {
  OverGame g(profile(""));
  std::ofstream(g.h.config_path(), std::ios::app) << "[options]\nreaction=fast\nsample_ms=200\n";
  g.at(9050);
  g.h.desk.press_key(kVkL, kModControl);  // the three sampling timers count 200 from here
  EXPECT_TRUE(g.h.p.monitor->options().fast);
  g.h.desk.clear_read_log();
  g.at(9251);
  g.hp_bar(kDrained);
  g.at(9450);
  EXPECT_EQ(g.read_times(), (std::vector<std::int64_t>{9250, 9450}));
  EXPECT_EQ(g.f11_downs(), std::vector<std::int64_t>{9450}) << "fast reaction after the load";

  // The section gone: back to 500 ms and the potion timer alone, which the
  // press at 9450 started afresh. Its ticks read again before they press.
  std::ofstream(g.h.config_path(), std::ios::trunc) << profile("");
  g.h.desk.press_key(kVkL, kModControl);
  EXPECT_EQ(g.h.p.monitor->options(), MonitorOptions{});
  g.h.desk.clear_read_log();
  g.h.desk.clear_key_events();
  g.at(11000);
  EXPECT_EQ(g.read_times(),
            (std::vector<std::int64_t>{9750, 9950, 10050, 10350, 10450, 10650, 10950}));
  EXPECT_EQ(g.f11_downs(), (std::vector<std::int64_t>{9750, 10050, 10350, 10650, 10950}));
}

TEST(Options, SavingKeepsTheOptionsSectionAsItIs) {
  const std::string options =
      "[ Options ]\r\n; how Barkeep reacts\r\nReaction = fast\r\n"
      "sample_ms=0x64\r\nmine=kept\r\n\r\n";
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "[options] first" : "[options] last");
    const std::string config = first ? options + profile("") : profile("") + "\r\n" + options;
    OverGame g(config);
    ASSERT_TRUE(g.h.p.monitor->options().fast);
    g.h.p.Form2->set_position(230, 170);
    g.h.desk.press_key(kVkS, kModControl);
    const std::string saved = g.h.read_config();
    EXPECT_NE(saved.find("hp_left=130"), std::string::npos) << saved;
    EXPECT_NE(saved.find(options), std::string::npos) << saved;
    if (first) {
      EXPECT_EQ(saved.rfind(options, 0), 0u) << saved;
    }
  }
  // A file without the section gets none.
  OverGame g(profile(""));
  g.h.desk.press_key(kVkS, kModControl);
  EXPECT_EQ(g.h.read_config().find("options"), std::string::npos) << g.h.read_config();
}

// A potion tick whose texts are equal changes nothing, so the loop sleeps
// from one sampling instant to the next while the bars are full; the
// presses still come on the potion timer's own count.
TEST(Options, FullBarsWakeTheLoopOnlyToSample) {
  for (const char* options : {"", "[options]\nreaction=fast\nsample_ms=250\n"}) {
    SCOPED_TRACE(options);
    OverGame g(profile(options));
    const int sample_ms = g.h.p.monitor->options().sample_ms;
    g.at(10001);
    ASSERT_TRUE(g.h.panel().F11.enabled());
    const std::int64_t next_instant = (10001 / sample_ms + 1) * sample_ms;
    EXPECT_EQ(g.h.app.next_deadline(), g.h.desk.time_at(next_instant));
    g.hp_bar(kDrained);
    g.at(next_instant + sample_ms);
    // Seen drained: the potion timer's ticks count again, before the next instant.
    ASSERT_NE(g.h.panel().hp_kod2.caption(), g.h.panel().hp_kod1.caption());
    EXPECT_LT(g.h.app.next_deadline(), g.h.desk.time_at(next_instant + 2 * sample_ms));
  }
}

}  // namespace
}  // namespace bk::test
