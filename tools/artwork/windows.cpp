// The notice window's pictures and the info window's link pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pictures.h"
#include "style.h"

namespace art {
namespace {

// The notice words' span: columns 27..134, rows 23..41.
constexpr Rect kNoticeSpan{27, 23, 108, 19};

// A family of notices: words that share one size and baseline, the largest
// at which each fits the span at its natural width; each is centred on it.
struct NoticeFamily {
  int width;  // of the picture; 60 high
  Rect span;
  std::vector<std::string> words;
};

NoticeFamily saved_loaded(const Words& words) {
  return {162, kNoticeSpan, {words.saved, words.loaded}};
}

// The "out of potions?" question, one per channel: a wider picture.
NoticeFamily potions_out(const Words& words) {
  const std::string q = words.out_of_potions;
  return {236, {16, 23, 204, 19}, {"CP: " + q, "HP: " + q, "MP: " + q}};
}

// The shared line, from the top of the tallest word to the bottom of the lowest.
struct Line {
  double px;
  double top;
  double bottom;
};

Line line_of(const NoticeFamily& f, double px) {
  Line l{px, 1e9, -1e9};
  for (const std::string& word : f.words) {
    const Rect ink = TextLayout(Font{kSerif, px}, word).ink();
    l.top = std::min(l.top, ink.y);
    l.bottom = std::max(l.bottom, ink.y + ink.h);
  }
  return l;
}

Line notice_line(const NoticeFamily& f) {
  for (double px = 30; px > 8; px -= 0.25) {
    bool fits = true;
    for (const std::string& word : f.words)
      fits = fits && TextLayout(Font{kSerif, px}, word).ink().w <= f.span.w;
    const Line l = line_of(f, px);
    if (fits && l.bottom - l.top <= f.span.h) return l;
  }
  return line_of(f, 8);
}

bk::Bitmap notice(const NoticeFamily& f, const std::string& word, Rgb colour, int scale) {
  Canvas c(f.width, 60, scale);
  paint_field(c, false);
  const Line l = notice_line(f);
  TextLayout t(Font{kSerif, l.px}, word);
  const Rect ink = t.ink();
  Canvas layer(f.width, 60, scale);
  set_colour(layer.cr(), colour);
  t.draw(layer.cr(), std::round(f.span.x + (f.span.w - ink.w) / 2) - ink.x,
         std::round(f.span.y + (f.span.h - (l.bottom - l.top)) / 2) - l.top);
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
  const NoticeFamily done = saved_loaded(words);
  out.push_back({"notice_saved", notice(done, done.words[0], {230, 230, 0}, scale)});
  out.push_back({"notice_loaded", notice(done, done.words[1], {70, 215, 40}, scale)});
  const NoticeFamily empty = potions_out(words);
  const char* const names[] = {"notice_empty_cp", "notice_empty_hp", "notice_empty_mp"};
  const Rgb colours[] = {kCpOrange, kHpRed, kMpBlue};
  for (std::size_t i = 0; i < empty.words.size(); ++i) {
    out.push_back({names[i], notice(empty, empty.words[i], colours[i], scale)});
  }
  out.push_back({"site", link_button(words.site, scale)});
  out.push_back({"vk", link_button(words.vk, scale)});
  out.push_back({"author", link_button(words.author, scale)});
}

}  // namespace art
