#include "controls/timer.h"

#include <algorithm>

namespace bk {

Timer::Timer(TimerQueue& queue, std::string name, int interval_ms, bool enabled)
    : queue_(queue),
      name_(std::move(name)),
      interval_(interval_ms),
      enabled_(enabled),
      seq_(queue.next_seq_++) {
  queue_.timers_.push_back(this);
  arm();
}

Timer::~Timer() {
  std::erase(queue_.timers_, this);
}

void Timer::arm() {
  if (enabled_ && interval_ > 0) {
    deadline_ = queue_.now_ + interval_;
  } else {
    deadline_.reset();
  }
}

void Timer::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  arm();
}

void Timer::set_interval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  arm();
}

bool Timer::due() const {
  return deadline_ && *deadline_ <= queue_.now_;
}

void TimerQueue::advance_to(std::int64_t now_ms, const Runner& run) {
  if (!started_) {
    started_ = true;
    const std::int64_t start_up = std::max<std::int64_t>(0, now_ms - now_);
    for (Timer* t : timers_) {
      if (t->deadline_) *t->deadline_ += start_up;
    }
  }
  now_ = std::max(now_, now_ms);
  // Idle timers were not woken for: their missed ticks changed nothing.
  for (Timer* t : timers_) {
    if (!t->deadline_ || *t->deadline_ >= now_ || t->interval_ <= 0 || !t->idle()) continue;
    const std::int64_t missed = (now_ - *t->deadline_ + t->interval_ - 1) / t->interval_;
    *t->deadline_ += missed * t->interval_;
  }
  // The list's storage is kept between calls, so a wake-up allocates nothing;
  // a call from inside a handler (an error box's loop) takes its own.
  std::vector<Timer*> due = std::move(spare_);
  due.clear();
  for (Timer* t : timers_) {
    if (t->deadline_ && *t->deadline_ <= now_) due.push_back(t);
  }
  std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
    return *a->deadline_ != *b->deadline_ ? *a->deadline_ < *b->deadline_ : a->seq_ < b->seq_;
  });
  for (Timer* t : due) {
    // An earlier handler may have stopped, re-timed or destroyed this one.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
    if (!t->deadline_ || *t->deadline_ > now_) continue;
    t->deadline_ = now_ + t->interval_;
    run(*t);
  }
  spare_ = std::move(due);
}

std::optional<std::int64_t> TimerQueue::next_deadline() const {
  std::optional<std::int64_t> next;
  for (const Timer* t : timers_) {
    if (t->deadline_ && (!next || *t->deadline_ < *next) && !t->idle()) next = t->deadline_;
  }
  return next;
}

}  // namespace bk
