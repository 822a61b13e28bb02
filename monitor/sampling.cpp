#include "monitor/sampling.h"

namespace bk {

std::optional<Color> SampleInstant::find_slot(std::int64_t now, std::size_t slot, Point at) const {
  if (now != time_ || slot >= kSlots || points_[slot] != at) return std::nullopt;
  return values_[slot];
}

std::optional<Color> SampleInstant::find(std::int64_t now, std::size_t channel, Point at) const {
  if (channel >= kChannels) return std::nullopt;
  return find_slot(now, channel, at);
}

std::optional<Color> SampleInstant::find_start(std::int64_t now, std::size_t channel,
                                               Point at) const {
  if (channel >= kChannels) return std::nullopt;
  return find_slot(now, kChannels + channel, at);
}

SampleInstant::Outcome SampleInstant::read(Platform& platform, std::int64_t now,
                                           const Points& points, const Rect& desktop,
                                           const Points& starts) {
  std::array<std::optional<Point>, kSlots> slots;
  for (std::size_t i = 0; i < kChannels; ++i) {
    slots[i] = points[i];
    slots[kChannels + i] = starts[i];
  }
  // A point off the desktop reads CLR_INVALID on every platform, so it is
  // not asked for: the text it gives is the same, and an instant whose
  // points all lie off the desktop (the strips' place at start) costs no
  // read at all.
  std::array<Point, kSlots> wanted{};
  std::array<std::size_t, kSlots> slot_of{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (!slots[i] || !desktop.contains(*slots[i])) continue;
    wanted[n] = *slots[i];
    slot_of[n++] = i;
  }
  std::array<Color, kSlots> got{};
  got.fill(CLR_INVALID);
  if (n > 0) platform.read_pixels({wanted.data(), n}, {got.data(), n});

  if (now != time_) points_ = {};
  time_ = now;
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (!slots[i]) continue;
    points_[i] = slots[i];
    values_[i] = CLR_INVALID;
  }
  Outcome outcome;
  for (std::size_t k = 0; k < n; ++k) {
    values_[slot_of[k]] = got[k];
    ++(got[k] == CLR_INVALID ? outcome.failed : outcome.read);
  }
  return outcome;
}

void UnreadableWatch::record(std::int64_t now, bool monitoring, SampleInstant::Outcome outcome) {
  if (monitoring && outcome.failed > 0 && outcome.read == 0) {
    if (!failing_since_) failing_since_ = now;
  } else {
    failing_since_.reset();
  }
}

bool UnreadableWatch::take_warning(std::int64_t now, bool monitoring) {
  if (warned_ || !monitoring || !failing_since_ || now - *failing_since_ < kUnreadableMs)
    return false;
  warned_ = true;
  return true;
}

}  // namespace bk
