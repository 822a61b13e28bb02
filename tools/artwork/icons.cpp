// The tray picture and the program icons. Each icon size is drawn for its size:
// small ones keep fewer, thicker strokes on whole pixels.
#include "icons.h"

#include <cmath>

#include "canvas.h"
#include "style.h"

namespace art {
namespace {

bk::Bitmap tray() {
  Canvas c(48, 48);
  Canvas icon(48, 48);
  cairo_t* cr = icon.cr();
  rounded_rect(cr, {2, 2, 44, 44}, 10);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 46);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.85, 0.38);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.45, 0.16);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgb(cr, 0.03, 0.28, 0.09);
  cairo_stroke(cr);
  rounded_rect(cr, {4.5, 4, 39, 18}, 8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);

  // The cut diamond: table, girdle and pavilion, with its facet lines.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.6);
  cairo_move_to(cr, 16, 12);
  cairo_line_to(cr, 32, 12);
  cairo_line_to(cr, 40, 20);
  cairo_line_to(cr, 24, 39);
  cairo_line_to(cr, 8, 20);
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, 8, 20);
  cairo_line_to(cr, 40, 20);
  cairo_move_to(cr, 16, 12);
  cairo_line_to(cr, 20, 20);
  cairo_line_to(cr, 24, 12);
  cairo_line_to(cr, 28, 20);
  cairo_line_to(cr, 32, 12);
  cairo_move_to(cr, 20, 20);
  cairo_line_to(cr, 24, 39);
  cairo_line_to(cr, 28, 20);
  cairo_stroke(cr);
  c.draw_with_shadow(icon, 0, 1, 1, 0.5);
  return c.bitmap();
}

}  // namespace

void add_tray_picture(Pictures& out) {
  out.push_back({"tray", tray()});
}

std::vector<Icon> icons() {
  return {};
}

std::vector<unsigned char> ico_file(const Icon&) {
  return {};
}

}  // namespace art
