/*
 * Simulates a small game window with three bars that drain at a jittered rate and refill on potion
 * keys, draws it into a bitmap and writes a key=value report. advance is the clock: it moves the
 * bars from the last time it saw to the given one, and potion and set_paused call it first so
 * their effect lands at their own moment. Per-bar state lives in parallel three-element arrays
 * indexed 0..2 (CP, HP, MP). When markers are set, advance records when a bar drops below its
 * marker, and potion classifies each press as late or wasted and pairs it with that drop as a
 * reaction.
 */
#include "tools/practice/practice_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace practice {

namespace {

// 3x5 glyphs, one row per entry, bit 2 = left column.
struct Glyph {
  char c;
  std::array<std::uint8_t, 5> rows;
};

// Characters missing from this table draw nothing, but text still advances past them.
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'/', {1, 1, 2, 4, 4}}, {'C', {7, 4, 4, 4, 7}},
    {'P', {7, 5, 7, 4, 4}}, {'H', {5, 5, 7, 5, 5}}, {'M', {5, 7, 7, 5, 5}}, {'F', {7, 4, 6, 4, 4}},
    {'x', {0, 5, 2, 5, 0}}, {':', {0, 2, 0, 2, 0}},
};

// Each glyph is found by a linear search, and each set bit becomes a scale-by-scale square. The
// pen moves 4 * scale per character, three columns plus one blank: at scale 2, "CP" spans 14
// pixels.
void text(bk::Bitmap& bmp, int x, int y, const std::string& s, int scale, bk::Color colour) {
  for (char c : s) {
    for (const Glyph& g : kFont) {
      if (g.c != c) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[row] & (4 >> col))
            bk::fill_rect(bmp, x + col * scale, y + row * scale, scale, scale, bk::opaque(colour));
    }
    x += 4 * scale;
  }
}

// Adds 40 to each channel, capped at 255: the CP fill (235, 175, 40) becomes (255, 215, 80).
bk::Color lighter(bk::Color c) {
  auto up = [](int v) { return std::min(255, v + 40); };
  return bk::rgb(up(bk::red_of(c)), up(bk::green_of(c)), up(bk::blue_of(c)));
}

}  // namespace

// Every bar starts full; the same seed replays the same damage jitter for the same sequence of
// ticks.
Game::Game(std::array<double, 3> drain, std::uint32_t seed) : drain_(drain), rng_(seed) {
  for (int i = 0; i < 3; ++i) points_[i] = kMax[i];
}

// Also refills every bar's stock to r.stock, so calling it again resets the counts.
void Game::set_realism(const Realism& r) {
  realism_ = r;
  stock_.fill(r.stock);
}

// Without shimmer the base colour comes back unchanged. Otherwise each of the nine channels (3 *
// bar + k) is offset by round(shimmer * sin(phase)), with a 3.7 s period and phases 0.29 of a
// cycle apart. The time used is last_ms_, which advance keeps moving even while paused, so drawing
// never changes it.
bk::Color Game::fill(int bar) const {
  const bk::Color c = kFill[bar];
  if (realism_.shimmer <= 0) return c;
  // A slow swell, each colour on its own phase: a few seconds a round.
  const double t = static_cast<double>(last_ms_) / 1000.0;
  auto drift = [&](int v, int k) {
    const double phase = 2.0 * 3.14159265358979 * (t / 3.7 + 0.29 * (3 * bar + k));
    const int d = static_cast<int>(std::lround(realism_.shimmer * std::sin(phase)));
    return std::clamp(v + d, 0, 255);
  };
  return bk::rgb(drift(bk::red_of(c), 0), drift(bk::green_of(c), 1), drift(bk::blue_of(c), 2));
}

// Repeated or earlier times return at once and leave last_ms_ alone.
void Game::advance(std::int64_t now_ms) {
  const double dt = static_cast<double>(now_ms - last_ms_) / 1000.0;
  if (dt <= 0) return;
  // active_ms_ grows only while running; last_ms_ moves even while paused, so resuming does not
  // drain the paused gap.
  active_ms_ += paused_ ? 0 : now_ms - last_ms_;
  last_ms_ = now_ms;
  if (paused_) return;
  screens_.advance(active_ms_);
  // Potions heal over their refill time, at the rate of one whole potion.
  for (int i = 0; i < 3; ++i) {
    if (healing_[i] <= 0) continue;
    // One potion per refill time: CP's 2400 points at 30 % is 720 points, so refill_ms 1000 heals
    // 720 points a second. healing_ only grows when refill_ms is above zero, in potion.
    const double rate = kMax[i] * kPotionPercent / 100.0 / (realism_.refill_ms / 1000.0);
    const double heal = std::min(healing_[i], rate * dt);
    healing_[i] -= heal;
    points_[i] = std::min<double>(kMax[i], points_[i] + heal);
  }
  // Damage comes unevenly, as in a fight: 50..150 % of the mean rate.
  std::uniform_real_distribution<double> jitter(0.5, 1.5);
  // One jitter draw per draining bar per tick: CP at 5 %/s over 0.1 s loses 12 points times
  // 0.5..1.5. Bars without drain skip the lowest, dip and crossing bookkeeping. covered_ starts
  // true, so a bar already below its marker counts as crossing on its first tick.
  for (int i = 0; i < 3; ++i) {
    if (drain_[i] <= 0) continue;
    points_[i] = std::max(0.0, points_[i] - kMax[i] * drain_[i] / 100.0 * dt * jitter(rng_));
    lowest_[i] = std::min(lowest_[i], level(i));
    if (!has_markers_) continue;
    const bool covered = covers(level(i), markers_[i]);
    if (!covered) max_dip_[i] = std::max(max_dip_[i], markers_[i] - level(i));
    if (covered_[i] && !covered) crossed_ms_[i] = now_ms;
    covered_[i] = covered;
  }
}

void Game::set_markers(const std::array<double, 3>& percent) {
  markers_ = percent;
  has_markers_ = true;
}

// As draw() fills the bar: columns 0 .. round(2 * level) - 1 of 200.
bool Game::covers(double level, double percent) {
  const long filled = std::lround(level * kBarWidth / 100.0);
  const long column = std::lround(percent * kBarWidth / 100.0);
  return column < filled;
}

void Game::potion(int bar, std::int64_t now_ms) {
  // Advancing first makes the logged level and the covers test reflect the drain up to the press.
  advance(now_ms);
  // last_press_ms_ starts at -kLateMs, so a first press at 0 ms is exactly kLateMs after it and
  // not late.
  const bool late = now_ms - last_press_ms_[bar] < kLateMs;
  const bool wasted = !late && has_markers_ && covers(level(bar), markers_[bar]);
  last_press_ms_[bar] = now_ms;
  log_.push_back(Press{bar, now_ms, level(bar), late, wasted});
  ++presses_[bar];
  if (screens_.settled(active_ms_)) ++screened_[bar];
  if (late) ++late_[bar];
  if (wasted) ++wasted_[bar];
  const double potion = kMax[bar] * kPotionPercent / 100.0;
  // With a stock, an empty one only counts the press; with a refill time the potion is queued in
  // healing_ for advance to pay out, otherwise it lands at once, capped at the maximum.
  if (realism_.stock > 0 && stock_[bar] == 0) {
    ++empty_[bar];  // the key does nothing
  } else {
    if (realism_.stock > 0) --stock_[bar];
    if (realism_.refill_ms > 0) {
      healing_[bar] += potion;
    } else {
      points_[bar] = std::min<double>(kMax[bar], points_[bar] + potion);
    }
  }
  // Only the first press after a drop pairs with it; resetting crossed_ms_ keeps later presses out
  // of reactions.
  if (crossed_ms_[bar] >= 0) reactions_.push_back(Reaction{bar, crossed_ms_[bar], now_ms});
  crossed_ms_[bar] = -1;
  // Still below after the potion: no new drop until the bar has been above.
  if (has_markers_) covered_[bar] = covers(level(bar), markers_[bar]);
}

// Advancing first makes the time before the switch drain, or not, under the old state.
void Game::set_paused(bool paused, std::int64_t now_ms) {
  advance(now_ms);
  paused_ = paused;
}

// Rounds up, so 0.3 points show as 1 and 0 appears only for an empty bar.
int Game::points(int bar) const {
  return static_cast<int>(std::ceil(points_[bar]));
}

// Bars are drawn over a dark band on rows 0..5 and a light line on row 6; each gets a one-pixel
// dark frame, the empty colour, then round(2 * level) filled columns with a lighter top row.
// Points go at x 246, key counts at 300, and screens are drawn last so they lie over the bars.
bk::Bitmap Game::draw() const {
  bk::Bitmap bmp(kWindowWidth, kWindowHeight, bk::opaque(bk::rgb(22, 22, 26)));
  bk::fill_rect(bmp, 0, 0, kWindowWidth, 6, bk::opaque(bk::rgb(10, 10, 12)));
  bk::fill_rect(bmp, 0, 6, kWindowWidth, 1, bk::opaque(bk::rgb(90, 90, 96)));
  static const char* const kNames[] = {"CP", "HP", "MP"};
  static const char* const kKeys[] = {"F10", "F11", "F12"};
  for (int i = 0; i < 3; ++i) {
    const int top = kBarTop[i];
    text(bmp, 8, top + 2, kNames[i], 2, kFill[i]);
    bk::fill_rect(bmp, kBarLeft - 1, top - 1, kBarWidth + 2, kBarHeight + 2,
                  bk::opaque(bk::rgb(8, 8, 8)));
    bk::fill_rect(bmp, kBarLeft, top, kBarWidth, kBarHeight, bk::opaque(kEmpty));
    const int filled = static_cast<int>(std::lround(level(i) * kBarWidth / 100.0));
    bk::fill_rect(bmp, kBarLeft, top, filled, kBarHeight, bk::opaque(fill(i)));
    bk::fill_rect(bmp, kBarLeft, top, filled, 1, bk::opaque(lighter(fill(i))));
    const std::string numbers = std::to_string(points(i)) + "/" + std::to_string(kMax[i]);
    text(bmp, kBarLeft + kBarWidth + 6, top + 4, numbers, 1, bk::rgb(220, 220, 220));
    text(bmp, 300, top + 4, std::string(kKeys[i]) + "x" + std::to_string(presses_[i]), 1, kFill[i]);
  }
  screens_.draw_over(bmp);
  return bmp;
}

// Wasted and late lines appear only with markers, and screen counts only when any screen kind is
// on. Then one summary line per bar, then one line per press and per reaction, each latency being
// key_ms minus crossed_ms.
std::string Game::report(std::int64_t run_ms) const {
  static const char* const kNames[] = {"cp", "hp", "mp"};
  static const char* const kKeys[] = {"F10", "F11", "F12"};
  std::string out;
  char line[128];
  std::snprintf(line, sizeof line, "run_ms=%lld\npaused=%d\n", static_cast<long long>(run_ms),
                paused_ ? 1 : 0);
  out += line;
  for (int i = 0; i < 3; ++i) {
    std::snprintf(line, sizeof line, "%s_lowest=%.1f\n%s_final=%.1f\npresses_%s=%d\n", kNames[i],
                  lowest_[i], kNames[i], level(i), kKeys[i], presses_[i]);
    out += line;
    if (has_markers_) {
      std::snprintf(line, sizeof line, "wasted_%s=%d\nlate_%s=%d\n", kKeys[i], wasted_[i], kKeys[i],
                    late_[i]);
      out += line;
    }
  }
  if (screens_.any()) {
    std::snprintf(line, sizeof line, "covers=%d\ndims=%d\nloadings=%d\n",
                  screens_.shown(Screen::Cover), screens_.shown(Screen::Dim),
                  screens_.shown(Screen::Loading));
    out += line;
    for (int i = 0; i < 3; ++i) {
      std::snprintf(line, sizeof line, "covered_%s=%d\n", kKeys[i], screened_[i]);
      out += line;
    }
  }
  // One line per channel for a person to read.
  for (int i = 0; i < 3; ++i) {
    std::snprintf(line, sizeof line, "summary=%s presses=%d wasted=%d empty=%d max_dip=%.1f",
                  kKeys[i], presses_[i], wasted_[i], empty_[i], max_dip_[i]);
    out += line;
    if (screens_.any()) {
      std::snprintf(line, sizeof line, " covered=%d", screened_[i]);
      out += line;
    }
    out += "\n";
  }
  for (const Press& p : log_) {
    std::snprintf(line, sizeof line, "press=%s at_ms=%lld level=%.1f\n", kKeys[p.bar],
                  static_cast<long long>(p.at_ms), p.level_before);
    out += line;
  }
  for (const Reaction& r : reactions_) {
    std::snprintf(line, sizeof line, "reaction=%s crossed_ms=%lld key_ms=%lld latency_ms=%lld\n",
                  kKeys[r.bar], static_cast<long long>(r.crossed_ms),
                  static_cast<long long>(r.key_ms),
                  static_cast<long long>(r.key_ms - r.crossed_ms));
    out += line;
  }
  return out;
}

}  // namespace practice
