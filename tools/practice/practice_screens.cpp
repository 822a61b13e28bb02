/*
 * Picks and draws the occasional screens over the game picture from the time the bars have
 * drained. advance must run before now, settled or draw_over read its result, and it counts each
 * screen once, on the first advance that finds it on.
 */
#include "tools/practice/practice_screens.h"

#include <cmath>
#include <vector>

namespace practice {

void Screens::advance(std::int64_t active_ms) {
  std::vector<Screen> turn;
  if (kinds_.cover_ms > 0) turn.push_back(Screen::Cover);
  if (kinds_.dim) turn.push_back(Screen::Dim);
  if (kinds_.loading) turn.push_back(Screen::Loading);
  // Slot 0, the first 4000 ms, never has a screen; slot k shows the (k-1)-th enabled kind in turn,
  // so with cover and loading on, slot 1 is Cover, slot 2 Loading, slot 3 Cover again.
  const std::int64_t slot = active_ms / kScreenEveryMs;
  if (turn.empty() || slot == 0) {
    now_ = Screen::None;
    return;
  }
  const Screen kind = turn[static_cast<std::size_t>((slot - 1) % std::ssize(turn))];
  const std::int64_t length = kind == Screen::Cover ? kinds_.cover_ms
                              : kind == Screen::Dim ? kDimMs
                                                    : kLoadingMs;
  // At 9100 ms, slot 2 began at 8000, so a 1000 ms loading screen was on until 9000 and is off
  // here.
  const bool on = active_ms - slot * kScreenEveryMs < length;
  if (on && slot != slot_) {
    slot_ = slot;
    ++shown_[static_cast<int>(kind)];
  }
  now_ = on ? kind : Screen::None;
}

void Screens::draw_over(bk::Bitmap& bmp) const {
  switch (now_) {
    case Screen::None:
      return;
    case Screen::Cover:
      bk::fill_rect(bmp, kMenuLeft, kMenuTop, kMenuWidth, kMenuHeight,
                    bk::opaque(bk::rgb(150, 128, 86)));
      bk::fill_rect(bmp, kMenuLeft + 2, kMenuTop + 2, kMenuWidth - 4, kMenuHeight - 4,
                    bk::opaque(bk::rgb(52, 44, 36)));
      for (int row = 0; row < 4; ++row) {
        bk::fill_rect(bmp, kMenuLeft + 20, kMenuTop + 14 + 16 * row, 120 + 40 * (row % 2), 5,
                      bk::opaque(bk::rgb(200, 190, 160)));
      }
      return;
    case Screen::Dim:
      for (bk::Argb& p : bmp.pixels) {
        const bk::Color c = bk::color_of_argb(p);
        auto dim = [](int v) { return static_cast<int>(std::lround(v * kDimFactor)); };
        p = bk::opaque(bk::rgb(dim(bk::red_of(c)), dim(bk::green_of(c)), dim(bk::blue_of(c))));
      }
      return;
    case Screen::Loading:
      bk::fill_rect(bmp, 0, 0, bmp.width, bmp.height, bk::opaque(bk::rgb(0, 0, 0)));
      return;
  }
}

}  // namespace practice
