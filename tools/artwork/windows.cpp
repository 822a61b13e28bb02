// The notice window's pictures, the info window's link pictures and the tray icon.
#include <cmath>

#include "pictures.h"
#include "style.h"

namespace art {
namespace {

// Both notice words share one size and baseline: the one with descenders fills
// rows 23..41, and each word is stretched or narrowed to span columns 27..134.
bk::Bitmap notice(const char* word, Rgb colour) {
  Canvas c(162, 60);
  paint_field(c, false);
  const Font probe{kSerif, 24};
  TextLayout reference(c.cr(), probe, "Загружено!");
  const double px = probe.px * 19.0 / reference.ink().h;
  Canvas layer(162, 60);
  TextLayout sized(layer.cr(), Font{kSerif, px}, "Загружено!");
  TextLayout t(layer.cr(), Font{kSerif, px}, word);
  const Rect ink = t.ink();
  const double top_offset = ink.y - sized.ink().y;
  cairo_t* cr = layer.cr();
  cairo_save(cr);
  cairo_translate(cr, 27, 23 + top_offset);
  cairo_scale(cr, 108.0 / ink.w, 1.0);
  cairo_translate(cr, -ink.x, -ink.y);
  set_colour(cr, colour);
  t.draw(cr, 0, 0);
  cairo_restore(cr);
  c.draw_with_shadow(layer, 2, 2, 2, 1.0);
  bk::Bitmap b = c.bitmap();
  make_opaque(b);
  return b;
}

bk::Bitmap link_button(const char* text) {
  Canvas c(109, 35);
  Canvas button(109, 35);
  cairo_t* cr = button.cr();
  const Rect r{1.5, 2.5, 106, 29};
  rounded_rect(cr, r, 9);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.50);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.99, 0.73, 0.18);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.45, 0.04);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.35, 0.16, 0.0, 1);
  cairo_stroke(cr);
  rounded_rect(cr, {r.x + 2, r.y + 1.5, r.w - 4, r.h / 2 - 1}, 7);
  cairo_set_source_rgba(cr, 1, 1, 0.95, 0.25);
  cairo_fill(cr);
  c.draw_with_shadow(button, 0, 1, 1, 0.6);

  Canvas words(109, 35);
  TextLayout t(words.cr(), Font{kSerif, 15}, text);
  const Rect ink = t.ink();
  set_colour(words.cr(), {40, 20, 2});
  // Cap height of PT Serif is about 0.7 em: centre the capitals on the button.
  const double caps = 15 * 0.7;
  t.draw(words.cr(), std::round((109 - ink.w) / 2 - ink.x),
         std::round(r.y + (r.h - caps) / 2 - (t.baseline() - caps)));
  c.draw_with_glow(words, {255, 252, 220}, 2, 0.9);
  return c.bitmap();
}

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

void add_window_pictures(Pictures& out) {
  out.push_back({"notice_saved", notice("Сохранено!", {230, 230, 0})});
  out.push_back({"notice_loaded", notice("Загружено!", {70, 215, 40})});
  out.push_back({"site", link_button("Наш сайт")});
  out.push_back({"vk", link_button("VK группа")});
  out.push_back({"author", link_button("Автор")});
  out.push_back({"tray", tray()});
}

}  // namespace art
