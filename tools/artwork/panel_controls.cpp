// The main panel's small controls: period selectors, channel switches, close picture
// and the hide/show-bars triangles.
#include <cmath>
#include <string>

#include "pictures.h"
#include "style.h"

namespace art {
namespace {

// 204 / 255 = 0.8; used as the alpha cap for the close picture and the triangles.
constexpr int kTranslucent = 204;  // 80 % of full opacity

// The label's letters begin `ink_left` columns into the picture.
bk::Bitmap selector(const char* text, Rgb colour, int ink_left, int scale) {
  // The label is drawn on its own layer so that `draw_with_shadow` can cast the shadow from the
  // letters alone onto the empty picture.
  Canvas c(51, 15, scale);
  Canvas layer(51, 15, scale);
  TextLayout t(Font{kPixel, 12, false}, text);
  const Rect ink = t.ink();
  // The pixel font's ink box runs wider than its letters ("1" starts a column
  // in): find the first lit column by drawing the label once at 1x.
  Canvas probe(51, 15);
  cairo_set_source_rgb(probe.cr(), 1, 1, 1);
  t.draw(probe.cr(), 0, 0);
  // `probe` has no scale, so `lit` is in 1x units, like `ink_left`.
  const int lit = first_inked_column(probe.bitmap());
  set_colour(layer.cr(), colour);
  // Shifting left by `lit` puts the first lit column at `ink_left`; vertically the ink box is
  // centred, e.g. an ink height of 9 gives floor(6 / 2) = 3, so the ink starts on row 3.
  t.draw(layer.cr(), ink_left - lit, std::floor((15 - ink.h) / 2) - ink.y);
  c.draw_with_shadow(layer, 1, 1, 1, 1.0);
  return c.bitmap();
}

bk::Bitmap channel_switch(bool on, int scale) {
  Canvas c(18, 18, scale);
  Canvas box(18, 18, scale);
  cairo_t* cr = box.cr();
  rounded_rect(cr, {1.5, 1.5, 13, 13}, 3);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 15);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.33, 0.33, 0.34);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.17, 0.17, 0.18);
  cairo_set_source(cr, p);
  // The path is kept after the gradient fill so the dark outline is stroked along the same rounded
  // square.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.06, 0.06, 0.06);
  cairo_stroke(cr);
  // The lighter rim along the top edge.
  cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 0.8);
  cairo_move_to(cr, 4.5, 2.5);
  cairo_line_to(cr, 12.5, 2.5);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, 0.35);
  cairo_move_to(cr, 3.0, 3.5);
  cairo_line_to(cr, 14.0, 3.5);
  cairo_stroke(cr);
  // Only the "on" switch gets the white tick, drawn with round caps and joins over the box.
  if (on) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 4.6, 8.2);
    cairo_line_to(cr, 7.2, 11.0);
    cairo_line_to(cr, 12.0, 4.8);
    cairo_stroke(cr);
  }
  c.draw_with_shadow(box, 1, 1, 1, 0.85);
  return c.bitmap();
}

bk::Bitmap triangle(Rgb colour, int scale) {
  Canvas c(15, 10, scale);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 14, 1);
  cairo_line_to(cr, 7.5, 9);
  cairo_close_path(cr);
  // Each channel is lightened by 40 and capped at 255, e.g. 196 becomes 236, so the gradient runs
  // from lighter at the flat top edge down to `colour` at the tip.
  const Rgb light{std::min(255, colour.r + 40), std::min(255, colour.g + 40),
                  std::min(255, colour.b + 40)};
  fill_vertical_gradient(cr, 1, 9, light, colour);
  bk::Bitmap b = c.bitmap();
  limit_alpha(b, kTranslucent);
  return b;
}

}  // namespace

bk::Bitmap close_picture(int scale) {
  Canvas c(16, 16, scale);
  cairo_t* cr = c.cr();
  // A full circle of radius 7.2 centred in the 16 x 16 picture; 2 * acos(-1) is 2 pi.
  cairo_arc(cr, 8, 8, 7.2, 0, 2 * std::acos(-1.0));
  fill_vertical_gradient(cr, 1, 15, {228, 228, 228}, {176, 176, 176});
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.16);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 5.3, 5.3);
  cairo_line_to(cr, 10.7, 10.7);
  cairo_move_to(cr, 10.7, 5.3);
  cairo_line_to(cr, 5.3, 10.7);
  cairo_stroke(cr);
  bk::Bitmap b = c.bitmap();
  limit_alpha(b, kTranslucent);
  return b;
}

// MP always stands at 131; CP only for periods of at least 2000 ms; HP and CP's shorter periods at
// 132.
int period_picture_left(Channel channel, int period_ms) {
  if (channel == Channel::kMp) return 131;
  return channel == Channel::kCp && period_ms >= 2000 ? 131 : 132;
}

bk::Bitmap period_picture(Channel channel, int period_ms, int scale, const Words& words) {
  // Only exact matches pick labels 0 to 3; any other period, 5000 included, takes the last label.
  const char* label = period_ms == 200    ? words.periods[0]
                      : period_ms == 300  ? words.periods[1]
                      : period_ms == 1000 ? words.periods[2]
                      : period_ms == 2000 ? words.periods[3]
                                          : words.periods[4];
  const Rgb colour = channel == Channel::kCp   ? kSelectorOrange
                     : channel == Channel::kHp ? kHpRed
                                               : kMpBlue;
  // The label starts `kPeriodLabelColumn` minus the picture's left edge columns in: 133 - 131 = 2
  // for CP's 2000 ms picture, 133 - 132 = 1 for its 200 ms one.
  return selector(label, colour, kPeriodLabelColumn - period_picture_left(channel, period_ms),
                  scale);
}

void add_panel_controls(Pictures& out, int scale, const Words& words) {
  constexpr int kPeriods[] = {200, 300, 1000, 2000, 5000};
  struct Row {
    const char* prefix;
    Channel channel;
  };
  constexpr Row kChannels[] = {{"cp", Channel::kCp}, {"hp", Channel::kHp}, {"mp", Channel::kMp}};
  // Names join prefix and period, e.g. "hp1000": 15 selectors, then the two switches, the close
  // picture and the two triangles.
  for (const Row& row : kChannels) {
    for (int period : kPeriods) {
      out.push_back(
          {row.prefix + std::to_string(period), period_picture(row.channel, period, scale, words)});
    }
  }
  out.push_back({"switch_off", channel_switch(false, scale)});
  out.push_back({"switch_on", channel_switch(true, scale)});
  out.push_back({"close", close_picture(scale)});
  out.push_back({"hide_bars", triangle({196, 196, 196}, scale)});
  out.push_back({"show_bars", triangle(kCpOrange, scale)});
}

}  // namespace art
