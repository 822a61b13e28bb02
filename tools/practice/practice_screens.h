// What a game draws over its bars now and then: a menu box, the whole
// picture dimmed behind a dialog, a black loading screen. They come in turn
// on the game's own clock, which stands still while the bars are held, so a
// set-up made on held bars never sees one.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bitmap.h"

namespace practice {

enum class Screen { None = 0, Cover = 1, Dim = 2, Loading = 3 };

// Which screens come; all off by default.
struct ScreenKinds {
  int cover_ms = 0;  // a menu box over the bars for this long; 0: none
  bool dim = false;
  bool loading = false;
};

inline constexpr int kCoverMsMax = 3000;
// One screen starts at every multiple of this, from the first on.
inline constexpr std::int64_t kScreenEveryMs = 4000;
inline constexpr std::int64_t kDimMs = 1200;
inline constexpr std::int64_t kLoadingMs = 1000;
// A potion counts as come under a screen once the screen has been on this
// long: the target draws every 100 ms, and a key sent on the picture before
// it takes a moment to come.
inline constexpr std::int64_t kScreenGraceMs = 250;
// As one game's quest log darkens its picture: full red 255 reads 105.
inline constexpr double kDimFactor = 0.41;
// The menu box, in window pixels: over every bar, its frame and the place
// left of it where a strip's line starts.
inline constexpr int kMenuLeft = 14;
inline constexpr int kMenuTop = 10;
inline constexpr int kMenuWidth = 344;
inline constexpr int kMenuHeight = 84;

class Screens {
 public:
  void set_kinds(const ScreenKinds& k) { kinds_ = k; }
  bool any() const { return kinds_.cover_ms > 0 || kinds_.dim || kinds_.loading; }

  // The screen at `active_ms` of draining.
  void advance(std::int64_t active_ms);
  Screen now() const { return now_; }
  // The screen of now has been on since at least kScreenGraceMs before `active_ms`.
  bool settled(std::int64_t active_ms) const {
    return now_ != Screen::None && active_ms - slot_ * kScreenEveryMs >= kScreenGraceMs;
  }
  // How many of a kind have been on at an advance.
  int shown(Screen s) const { return shown_[static_cast<int>(s)]; }

  // Draws the screen of now over the game's picture.
  void draw_over(bk::Bitmap& bmp) const;

 private:
  ScreenKinds kinds_;
  Screen now_ = Screen::None;
  std::int64_t slot_ = 0;  // the slot of the last screen shown
  std::array<int, 4> shown_{};
};

}  // namespace practice
