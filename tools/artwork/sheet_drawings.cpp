#include "sheet_drawings.h"

#include <cmath>
#include <utility>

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

// The bar's point count, white with a dark rim: legible also where the strip's
// dotted line runs through it.
void bar_value(cairo_t* cr, double x, double y, const GameBar& bar) {
  TextLayout value(Font{kSans, 9}, bar.value);
  const Rect vink = value.ink();
  const double vx = x + std::round((kBarWidth - vink.w) / 2) - vink.x;
  const double vy = y + std::round((kBarHeight - vink.h) / 2) - vink.y;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {0, -1}, {0, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
    value.draw(cr, vx + dx, vy + dy);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  value.draw(cr, vx + 1, vy + 1);
  value.draw(cr, vx + 1, vy);
  cairo_set_source_rgb(cr, 1, 1, 1);
  value.draw(cr, vx, vy);
  cairo_restore(cr);
}

// The bar with its label; its point count too unless a strip will lie on it.
void game_bar(cairo_t* cr, double x, double y, const GameBar& bar, bool value = true) {
  cairo_save(cr);
  set_colour(cr, {200, 204, 214});
  TextLayout name(Font{kSans, 10}, bar.label);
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
  cairo_restore(cr);
  if (value) bar_value(cr, x, y, bar);
}

// Draws the CP bar window (strip and marker at `marker_left`) with its strip at (x, y).
void bar_window(Canvas& c, double x, double y, int marker_left) {
  c.draw_pixel_art(strip_picture(Channel::kCp), x, y);
  c.draw_pixel_art(marker_picture(), x + marker_left, y + 7);
}

}  // namespace

bk::Bitmap bar_window_drawing(int scale) {
  Canvas c(236, 24, scale);
  // A lighter plate, so the dark dotted line shows on the dark sheet.
  rounded_rect(c.cr(), {1, 6, 190, 11}, 3);
  set_colour(c.cr(), {78, 82, 94});
  cairo_fill(c.cr());
  bar_window(c, 0, 0, 160);
  return c.bitmap();
}

bk::Bitmap status_box_drawing(int scale) {
  Canvas c(262, 70, scale);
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
  for (int i = 0; i < 4; ++i) game_bar(cr, x, 9 + i * 14, bars[i], i != 0);
  // The strip's row 11 on the CP bar's middle row, the bar's count above it.
  bar_window(c, x - 5, 9 + 4 - 11, 160);
  bar_value(cr, x, 9, bars[0]);
  return c.bitmap();
}

bk::Bitmap threshold_drawing(int scale, const char* centimetre) {
  Canvas c(262, 31, scale);
  cairo_t* cr = c.cr();
  const double x = 30;
  const double y = 8;
  const GameBar cp{"CP", "1470/1470", {250, 212, 80}, {196, 130, 10}, 1.0};
  game_bar(cr, x, y, cp, false);
  // The sample point sits one pixel right of the marker's line.
  const int marker_left = kBarWidth - kCentimetre - 2;
  bar_window(c, x - 5, y + 4 - 11, marker_left);
  bar_value(cr, x, y, cp);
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
  TextLayout cm(Font{kSans, 12}, centimetre);
  const Rect ink = cm.ink();
  // The label beside the bracket keeps the drawing low.
  cm.draw(cr, std::round(to + 8) - ink.x, std::round(by - ink.h / 2) - ink.y);
  return c.bitmap();
}

}  // namespace art
