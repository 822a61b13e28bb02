// The timer rules every part relies on.
#include <gtest/gtest.h>

#include "controls/timer.h"

namespace bk {
namespace {

struct Clock {
  Clock() { q.advance_to(0, run); }  // the loop has started
  TimerQueue q;
  std::vector<std::pair<std::string, std::int64_t>> fired;
  TimerQueue::Runner run = [this](Timer& t) {
    fired.emplace_back(t.name(), q.now());
    if (t.OnTimer) t.OnTimer();
  };
  // Steps through every deadline up to `t`, as a loop without delays would.
  void to(std::int64_t t) {
    while (auto d = q.next_deadline()) {
      if (*d > t) break;
      q.advance_to(*d, run);
    }
    q.advance_to(t, run);
  }
  std::vector<std::int64_t> times(const std::string& name) const {
    std::vector<std::int64_t> out;
    for (const auto& [n, at] : fired) {
      if (n == name) out.push_back(at);
    }
    return out;
  }
};

TEST(Timer, FirstTickOnePeriodAfterEnablingAndEnablingTwiceChangesNothing) {
  Clock c;
  c.to(50);
  Timer t(c.q, "t", 100, false);
  c.to(120);
  t.set_enabled(true);  // at 120
  c.to(170);
  t.set_enabled(true);  // no restart
  c.to(450);
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{220, 320, 420}));
}

TEST(Timer, ANewPeriodRestartsTheCountTheSamePeriodDoesNot) {
  Clock c;
  Timer t(c.q, "t", 300, true);
  c.to(200);
  t.set_interval(300);
  c.to(250);
  t.set_interval(1000);  // restarts at 250
  c.to(2300);
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{1250, 2250}));
}

TEST(Timer, PeriodZeroNeverFiresAndDisabledStops) {
  Clock c;
  Timer zero(c.q, "zero", 0, true);
  Timer t(c.q, "t", 100, true);
  t.OnTimer = [&] { t.set_enabled(false); };
  c.to(1000);
  EXPECT_TRUE(c.times("zero").empty());
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{100}));
  EXPECT_EQ(c.q.next_deadline(), std::nullopt);
}

TEST(Timer, ALateTimerFiresOnceNotInABurst) {
  Clock c;
  Timer t(c.q, "t", 100, true);
  c.q.advance_to(1000, c.run);  // the loop was held up for a second
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{1000}));
  EXPECT_EQ(c.q.next_deadline(), 1100);
}

TEST(Timer, DueTimersFireInDeadlineThenCreationOrder) {
  Clock c;
  Timer a(c.q, "a", 500, true);
  Timer b(c.q, "b", 250, true);
  Timer d(c.q, "d", 500, true);
  c.q.advance_to(600, c.run);
  ASSERT_EQ(c.fired.size(), 3u);
  EXPECT_EQ(c.fired[0].first, "b");
  EXPECT_EQ(c.fired[1].first, "a");
  EXPECT_EQ(c.fired[2].first, "d");
}

TEST(Timer, AHandlerMayStopATimerThatIsAlsoDue) {
  Clock c;
  Timer sampler(c.q, "sampler", 500, true);
  Timer potion(c.q, "potion", 250, true);
  sampler.OnTimer = [&] { potion.set_enabled(false); };
  c.to(500);
  EXPECT_EQ(c.times("potion"), (std::vector<std::int64_t>{250}));
}

// Start-up is one instant: timers armed before the loop's first report count
// from that report, on whatever clock the platform keeps.
TEST(Timer, TimersArmedBeforeTheFirstReportCountFromIt) {
  TimerQueue q(3600000);
  std::vector<std::pair<std::string, std::int64_t>> fired;
  const TimerQueue::Runner run = [&](Timer& t) {
    fired.emplace_back(t.name(), q.now());
    t.set_enabled(false);
  };
  Timer sampler(q, "sampler", 500, true);
  Timer once(q, "once", 10, true);
  Timer off(q, "off", 10, false);
  q.advance_to(3600040, run);  // start-up took 40 ms
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(q.next_deadline(), 3600050);
  q.advance_to(3600050, run);
  q.advance_to(3600539, run);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], (std::pair<std::string, std::int64_t>{"once", 3600050}));
  q.advance_to(3600540, run);
  EXPECT_EQ(fired.back(), (std::pair<std::string, std::int64_t>{"sampler", 3600540}));
  // From then on time is the reported time.
  off.set_enabled(true);
  q.advance_to(3600550, run);
  EXPECT_EQ(fired.back(), (std::pair<std::string, std::int64_t>{"off", 3600550}));
}

TEST(Timer, AnIdleTimerWakesNobodyAndKeepsItsCount) {
  Clock c;
  bool idle = true;
  Timer other(c.q, "other", 500, true);  // made first: fires first at a shared instant
  Timer t(c.q, "t", 300, true);
  t.Idle = [&idle] { return idle; };
  std::vector<std::int64_t> wakes;
  c.run = [&](Timer& timer) {
    c.fired.emplace_back(timer.name(), c.q.now());
    if (timer.name() == "other") {
      wakes.push_back(c.q.now());
      if (c.q.now() == 1500) idle = false;  // a handler makes the ticks count again
    }
  };
  EXPECT_EQ(c.q.next_deadline(), 500) << "the idle timer's 300 is not woken for";
  c.to(1499);
  EXPECT_TRUE(c.times("t").empty());
  // Its count went on: 1500 is one of its ticks, and it comes after the
  // handler that made it matter.
  c.to(2200);
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{1500, 1800, 2100}));
  EXPECT_EQ(c.fired[2], (std::pair<std::string, std::int64_t>{"other", 1500}));
  EXPECT_EQ(c.fired[3], (std::pair<std::string, std::int64_t>{"t", 1500}));
  // Idle again, then busy between two of its ticks: the next tick on its count.
  idle = true;
  c.to(2950);
  idle = false;
  c.to(3400);
  EXPECT_EQ(c.times("t"), (std::vector<std::int64_t>{1500, 1800, 2100, 3000, 3300}));
}

}  // namespace
}  // namespace bk
