// The practice target's game: three bars that drain over time and refill
// when a potion key arrives. No platform code, so every backend can show it.
//
// Geometry of the window (client pixels), for laying strips over the bars:
//   window            372 x 100
//   bars              left 40, width 200, height 14
//   bar tops          CP 16, HP 44, MP 72
//   a bar at level p% fills columns 0 .. round(2 * p) - 1 from its left edge,
//   every row of a column in the same colour (the top row a lighter edge).
// A strip placed at (window + 20, window + bar top - 4) with its marker at
// 13 + 2 * p reads the bar's column 2 * p on its middle row: the bar's fill
// colour while the level is above p%, the empty colour below.
// At (window + 35, the same top) with its marker at 2 * p - 2 the strip's
// line starts on the bar's column 0, as covered=skip wants it.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tools/practice/practice_screens.h"

namespace practice {

inline constexpr int kWindowWidth = 372;
inline constexpr int kWindowHeight = 100;
inline constexpr int kBarLeft = 40;
inline constexpr int kBarWidth = 200;
inline constexpr int kBarHeight = 14;
inline constexpr std::array<int, 3> kBarTop = {16, 44, 72};

inline constexpr std::array<bk::Color, 3> kFill = {bk::rgb(235, 175, 40), bk::rgb(205, 35, 35),
                                                   bk::rgb(45, 95, 215)};
inline constexpr bk::Color kEmpty = bk::rgb(48, 48, 54);

// Refill per potion, in percent of the bar's maximum.
inline constexpr double kPotionPercent = 30.0;

// A potion key that comes less than this after the one before of its bar
// was held up on our side: the sender never presses one key faster than
// 200 ms apart, so the earlier potion had not been drunk, nor drawn, when
// this press was sent.
inline constexpr std::int64_t kLateMs = 100;

struct Press {
  int bar;
  std::int64_t at_ms;
  double level_before;  // percent
  bool late;            // came within kLateMs of the one before
  bool wasted;          // not late, and the bar still covered its marker
};

// A bar seen below its marker, and the potion that answered it.
struct Reaction {
  int bar;
  std::int64_t crossed_ms;  // the first tick that found the bar below its marker
  std::int64_t key_ms;      // the potion key's arrival
};

// How much a practice game behaves like a real one; all off by default.
struct Realism {
  int shimmer = 0;    // units of red, green and blue the fill colours drift by
  int stock = 0;      // potions per bar; 0: no end
  int refill_ms = 0;  // how long a potion takes to heal; 0: at once
};

class Game {
 public:
  // `drain` in percent of the maximum per second, per bar.
  Game(std::array<double, 3> drain, std::uint32_t seed);

  void set_realism(const Realism& r);
  // Menus, dims and loading screens over the bars while they drain.
  void set_screens(const ScreenKinds& k) { screens_.set_kinds(k); }
  const Screens& screens() const { return screens_; }
  // Potions that came while a screen lay over the bars (see kScreenGraceMs).
  int screened(int bar) const { return screened_[bar]; }
  // The fill colour of a bar now, shimmer and all.
  bk::Color fill(int bar) const;
  // Presses that found the bar's stock empty.
  int empty_presses(int bar) const { return empty_[bar]; }
  // The largest dip below the marker, in percent of the bar.
  double max_dip(int bar) const { return max_dip_[bar]; }

  // Advances the bars to `now_ms` (milliseconds since the start).
  void advance(std::int64_t now_ms);
  // A potion key for bar 0..2 (F10, F11, F12).
  void potion(int bar, std::int64_t now_ms);
  // Holds the bars still, or lets them drain again from where they stand.
  void set_paused(bool paused, std::int64_t now_ms);
  bool paused() const { return paused_; }

  // The markers the strips are set to, in percent: a potion that comes while
  // the bar's fill still covers the column its marker reads is wasted.
  void set_markers(const std::array<double, 3>& percent);
  bool has_markers() const { return has_markers_; }
  // The bar's fill, drawn, covers the column read at `percent`.
  static bool covers(double level, double percent);
  int wasted(int bar) const { return wasted_[bar]; }
  int late(int bar) const { return late_[bar]; }

  double level(int bar) const { return 100.0 * points_[bar] / kMax[bar]; }
  int points(int bar) const;
  int max_points(int bar) const { return kMax[bar]; }
  double lowest(int bar) const { return lowest_[bar]; }
  int presses(int bar) const { return presses_[bar]; }
  const std::vector<Press>& press_log() const { return log_; }
  // With markers: each drop below a marker that a potion answered. A drop
  // counts from the first tick that shows it, as the game draws at its ticks.
  const std::vector<Reaction>& reactions() const { return reactions_; }

  bk::Bitmap draw() const;
  // key=value lines of the report.
  std::string report(std::int64_t run_ms) const;

 private:
  static constexpr std::array<int, 3> kMax = {2400, 3200, 1800};
  std::array<double, 3> drain_;
  std::array<double, 3> points_{};
  std::array<double, 3> lowest_{100.0, 100.0, 100.0};
  std::array<int, 3> presses_{};
  std::array<double, 3> markers_{};
  bool has_markers_ = false;
  std::array<int, 3> wasted_{};
  std::array<int, 3> late_{};
  std::array<std::int64_t, 3> last_press_ms_{-kLateMs, -kLateMs, -kLateMs};
  std::vector<Press> log_;
  std::array<bool, 3> covered_{true, true, true};  // the bar covered its marker at the last tick
  std::array<std::int64_t, 3> crossed_ms_{-1, -1, -1};  // below since; -1: not below
  std::vector<Reaction> reactions_;
  std::mt19937 rng_;
  std::int64_t last_ms_ = 0;
  bool paused_ = false;
  Realism realism_;
  std::array<int, 3> stock_{};
  std::array<int, 3> empty_{};
  std::array<double, 3> healing_{};  // points still to come from potions drunk
  std::array<double, 3> max_dip_{};
  Screens screens_;
  std::int64_t active_ms_ = 0;  // time spent draining
  std::array<int, 3> screened_{};
};

}  // namespace practice
