// Readings of the sampling instants, and the watch for a screen that cannot
// be read at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace bk {

// The three sampling timers fire together. The first tick of an instant
// reads the points of every channel that ticks then with one platform call;
// the other ticks of that instant take their colour from it. A channel may
// also want the pixel at its strip's start, read in the same call.
class SampleInstant {
 public:
  static constexpr std::size_t kChannels = 3;
  // The points wanted at one instant, by channel; nullopt: not read.
  using Points = std::array<std::optional<Point>, kChannels>;

  // The colour read for `channel` at `now` at `at`, if this instant read it there.
  std::optional<Color> find(std::int64_t now, std::size_t channel, Point at) const;
  // The same for the channel's strip start.
  std::optional<Color> find_start(std::int64_t now, std::size_t channel, Point at) const;
  // Reads `points` and `starts` with one call and keeps them as the reading
  // of `now`. Returns how many points on `desktop` gave a colour and how many none.
  struct Outcome {
    int read = 0;
    int failed = 0;
  };
  Outcome read(Platform& platform, std::int64_t now, const Points& points, const Rect& desktop,
               const Points& starts = {});

 private:
  // The markers' points by channel, then the starts'.
  static constexpr std::size_t kSlots = 2 * kChannels;
  std::optional<Color> find_slot(std::int64_t now, std::size_t slot, Point at) const;

  std::int64_t time_ = -1;
  std::array<std::optional<Point>, kSlots> points_;
  std::array<Color, kSlots> values_{};
};

// Notices reads that fail for a while: every point read on the desktop gave
// CLR_INVALID at every instant for kUnreadableMs while monitoring was on.
// Points off the desktop prove nothing and end a run of failures.
class UnreadableWatch {
 public:
  static constexpr std::int64_t kUnreadableMs = 3000;

  void record(std::int64_t now, bool monitoring, SampleInstant::Outcome outcome);
  // True once per run of the program, when the failures have lasted long enough.
  bool take_warning(std::int64_t now, bool monitoring);

 private:
  std::optional<std::int64_t> failing_since_;
  bool warned_ = false;
};

}  // namespace bk
