// Window timers, driven by time the platform reports (the core never reads a clock).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bk {

class TimerQueue;

// The first tick comes one period after enabling; enabling an enabled timer
// changes nothing; a new period restarts the count of a running timer; a
// period of 0 never fires; a late timer fires once, not in a burst.
class Timer {
 public:
  Timer(TimerQueue& queue, std::string name, int interval_ms, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  int interval() const { return interval_; }
  void set_interval(int ms);
  // Its deadline has come and it has not fired for it yet: true while the
  // handler of another timer that came due at the same instant runs.
  bool due() const;

  std::function<void()> OnTimer;
  // True while a tick would change nothing: the loop need not wake for it.
  // Its count goes on as if it had ticked, so the first tick that matters
  // comes exactly when it would have. Asked whenever the loop looks ahead;
  // what it depends on may change only in handlers.
  std::function<bool()> Idle;

 private:
  friend class TimerQueue;
  void arm();
  bool idle() const { return Idle && Idle(); }

  TimerQueue& queue_;
  std::string name_;
  int interval_;
  bool enabled_;
  std::uint64_t seq_;
  std::optional<std::int64_t> deadline_;
};

class TimerQueue {
 public:
  // Runs a timer's handler; the program wraps it with its error handling.
  using Runner = std::function<void(Timer&)>;

  // `start_ms`: the platform's time when the queue is made.
  explicit TimerQueue(std::int64_t start_ms = 0) : now_(start_ms) {}

  std::int64_t now() const { return now_; }
  // Moves time forward (never back) and fires every timer that is due, each
  // once. Start-up is one instant: the first call starts the clock, and the
  // timers armed before it count from it, however long start-up took.
  void advance_to(std::int64_t now_ms, const Runner& run);
  // The next deadline of a timer that is not idle.
  std::optional<std::int64_t> next_deadline() const;

 private:
  friend class Timer;
  std::int64_t now_;
  bool started_ = false;
  std::uint64_t next_seq_ = 0;
  std::vector<Timer*> timers_;
  std::vector<Timer*> spare_;
};

}  // namespace bk
