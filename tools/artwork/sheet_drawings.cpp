#include "sheet_drawings.h"

#include <cmath>

#include "canvas.h"
#include "pictures.h"
#include "style.h"

namespace art {
namespace {

// Bar geometry shared by the drawings: the strip's dotted line (strip columns 5..187)
// spans the bar exactly, and its row 11 lies on the bar's middle row.
constexpr int kBarWidth = 183;
constexpr int kBarHeight = 9;
constexpr int kCentimetre = 38;  // at 96 dots per inch

struct GameBar {
  const char* label;
  const char* value;
  Rgb top;
  Rgb bottom;
  double filled;  // 0..1
};

void game_bar(cairo_t* cr, double x, double y, const GameBar& bar) {
  cairo_save(cr);
  set_colour(cr, {200, 204, 214});
  TextLayout name(cr, Font{kSans, 10}, bar.label);
  const Rect nink = name.ink();
  name.draw(cr, x - 22 - nink.x, y + std::round((kBarHeight - nink.h) / 2) - nink.y);
  cairo_rectangle(cr, x - 1, y - 1, kBarWidth + 2, kBarHeight + 2);
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.05);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, kBarWidth, kBarHeight);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.19);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, std::round(kBarWidth * bar.filled), kBarHeight);
  fill_vertical_gradient(cr, y, y + kBarHeight, bar.top, bar.bottom);
  TextLayout value(cr, Font{kSans, 9}, bar.value);
  const Rect vink = value.ink();
  const double vx = x + std::round((kBarWidth - vink.w) / 2) - vink.x;
  const double vy = y + std::round((kBarHeight - vink.h) / 2) - vink.y;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  value.draw(cr, vx + 1, vy + 1);
  cairo_set_source_rgb(cr, 1, 1, 1);
  value.draw(cr, vx, vy);
  cairo_restore(cr);
}

// Draws the CP bar window (strip and marker at `marker_left`) with its strip at (x, y).
void bar_window(Canvas& c, double x, double y, int marker_left) {
  c.draw(strip_picture(Channel::kCp), x, y);
  c.draw(marker_picture(), x + marker_left, y + 7);
}

}  // namespace

bk::Bitmap bar_window_drawing() {
  Canvas c(236, 24);
  // A lighter plate, so the dark dotted line shows on the dark sheet.
  rounded_rect(c.cr(), {1, 6, 190, 11}, 3);
  set_colour(c.cr(), {78, 82, 94});
  cairo_fill(c.cr());
  bar_window(c, 0, 0, 160);
  return c.bitmap();
}

bk::Bitmap status_box_drawing() {
  Canvas c(262, 70);
  cairo_t* cr = c.cr();
  rounded_rect(cr, {0.5, 0.5, 261, 69}, 4);
  fill_vertical_gradient(cr, 0, 70, {52, 56, 70}, {24, 26, 34});
  rounded_rect(cr, {0.5, 0.5, 261, 69}, 4);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.55, 0.58, 0.66);
  cairo_stroke(cr);
  const double x = 30;
  const GameBar bars[] = {
      {"CP", "1470/1470", {250, 212, 80}, {196, 130, 10}, 1.0},
      {"HP", "2960/2960", {240, 70, 70}, {150, 14, 24}, 1.0},
      {"MP", "1215/1215", {90, 150, 255}, {24, 60, 180}, 1.0},
      {"", "0.00%", {150, 150, 150}, {96, 96, 96}, 0.0},
  };
  for (int i = 0; i < 4; ++i) game_bar(cr, x, 9 + i * 14, bars[i]);
  // The strip's row 11 on the CP bar's middle row.
  bar_window(c, x - 5, 9 + 4 - 11, 160);
  return c.bitmap();
}

bk::Bitmap threshold_drawing() {
  Canvas c(262, 38);
  cairo_t* cr = c.cr();
  const double x = 30;
  const double y = 8;
  game_bar(cr, x, y, {"CP", "1470/1470", {250, 212, 80}, {196, 130, 10}, 1.0});
  // The sample point sits one pixel right of the marker's line.
  const int marker_left = kBarWidth - kCentimetre - 2;
  bar_window(c, x - 5, y + 4 - 11, marker_left);
  const double from = x - 5 + marker_left + 6.5;
  const double to = x + kBarWidth - 0.5;
  const double by = y + kBarHeight + 6.5;
  cairo_set_source_rgb(cr, 1.0, 0.2, 0.2);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, from, by - 4);
  cairo_line_to(cr, from, by);
  cairo_line_to(cr, to, by);
  cairo_line_to(cr, to, by - 4);
  cairo_stroke(cr);
  TextLayout cm(cr, Font{kSans, 12}, "1 см");
  const Rect ink = cm.ink();
  // The label beside the bracket keeps the drawing low.
  cm.draw(cr, std::round(to + 8) - ink.x, std::round(by - ink.h / 2) - ink.y);
  return c.bitmap();
}

}  // namespace art
