// The notice window's pictures and the info window's link pictures.
#include <algorithm>
#include <cmath>

#include "pictures.h"
#include "style.h"

namespace art {
namespace {

// The notice words' span: columns 27..134, rows 23..41.
constexpr Rect kNoticeSpan{27, 23, 108, 19};

// Both notice words share one size and baseline, the largest at which each fits
// the span at its natural width; each is centred on the span.
double notice_size(const Words& words) {
  for (double px = 30; px > 8; px -= 0.25) {
    TextLayout saved(Font{kSerif, px}, words.saved);
    TextLayout loaded(Font{kSerif, px}, words.loaded);
    const Rect a = saved.ink();
    const Rect b = loaded.ink();
    const double top = std::min(a.y, b.y);
    const double bottom = std::max(a.y + a.h, b.y + b.h);
    if (a.w <= kNoticeSpan.w && b.w <= kNoticeSpan.w && bottom - top <= kNoticeSpan.h) return px;
  }
  return 8;
}

bk::Bitmap notice(const char* word, Rgb colour, int scale, const Words& words) {
  Canvas c(162, 60, scale);
  paint_field(c, false);
  const double px = notice_size(words);
  // The shared line: from the top of the taller word to the bottom of the lower one.
  TextLayout saved(Font{kSerif, px}, words.saved);
  TextLayout loaded(Font{kSerif, px}, words.loaded);
  const double top = std::min(saved.ink().y, loaded.ink().y);
  const double bottom = std::max(saved.ink().y + saved.ink().h, loaded.ink().y + loaded.ink().h);
  TextLayout t(Font{kSerif, px}, word);
  const Rect ink = t.ink();
  Canvas layer(162, 60, scale);
  set_colour(layer.cr(), colour);
  t.draw(layer.cr(), std::round(kNoticeSpan.x + (kNoticeSpan.w - ink.w) / 2) - ink.x,
         std::round(kNoticeSpan.y + (kNoticeSpan.h - (bottom - top)) / 2) - top);
  c.draw_with_shadow(layer, 2, 2, 2, 1.0);
  bk::Bitmap b = c.bitmap();
  make_opaque(b);
  return b;
}

bk::Bitmap link_button(const char* text, int scale) {
  Canvas c(109, 35, scale);
  Canvas button(109, 35, scale);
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

  Canvas words(109, 35, scale);
  TextLayout t(Font{kSerif, 15}, text);
  const Rect ink = t.ink();
  set_colour(words.cr(), {40, 20, 2});
  // Cap height of PT Serif is about 0.7 em: centre the capitals on the button.
  const double caps = 15 * 0.7;
  t.draw(words.cr(), std::round((109 - ink.w) / 2 - ink.x),
         std::round(r.y + (r.h - caps) / 2 - (t.baseline() - caps)));
  c.draw_with_glow(words, {255, 252, 220}, 2, 0.9);
  return c.bitmap();
}

}  // namespace

void add_window_pictures(Pictures& out, int scale, const Words& words) {
  out.push_back({"notice_saved", notice(words.saved, {230, 230, 0}, scale, words)});
  out.push_back({"notice_loaded", notice(words.loaded, {70, 215, 40}, scale, words)});
  out.push_back({"site", link_button(words.site, scale)});
  out.push_back({"vk", link_button(words.vk, scale)});
  out.push_back({"author", link_button(words.author, scale)});
}

}  // namespace art
