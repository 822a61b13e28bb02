// The bottom strip of the main panel: three orange picture buttons cut from one
// continuous strip (panel x 5..195), so each picture carries a sliver of its neighbour.
#include <cmath>

#include "pictures.h"
#include "style.h"

namespace art {
namespace {

constexpr int kStripWidth = 191;
constexpr int kHeight = 19;
constexpr int kPictureWidth = 71;

struct Segment {
  int left;   // first column in the strip
  int right;  // last column
};
constexpr Segment kHelp{0, 59};
constexpr Segment kState{60, 119};
constexpr Segment kLink{120, 190};

enum class Hot { kNone, kOnHelp, kOnLink };

void fill_segment(cairo_t* cr, Segment s, bool hot) {
  cairo_save(cr);
  rounded_rect(cr, {0.5, 0.5, kStripWidth - 1.0, kHeight - 1.0}, 5);
  cairo_clip(cr);
  cairo_rectangle(cr, s.left, 0, s.right - s.left + 1, kHeight);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kHeight);
  if (hot) {
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.72, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.33, 0.0);
  } else {
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.70, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.91, 0.49, 0.10);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.70, 0.29, 0.03);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Glossy upper half.
  cairo_rectangle(cr, s.left, 1, s.right - s.left + 1, 8);
  cairo_set_source_rgba(cr, 1, 1, 0.9, hot ? 0.22 : 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
}

void label(Canvas& c, Segment s, const char* text, const char* face) {
  Canvas layer(c.width(), c.height(), c.scale());
  TextLayout t(Font{face, 12}, text);
  const Rect ink = t.ink();
  const double x = std::round(s.left + (s.right - s.left + 1 - ink.w) / 2) - ink.x;
  // Centre on the cap height so descenders do not push the word up.
  const double y = std::round((kHeight - 9) / 2.0) - (t.baseline() - 9);
  set_colour(layer.cr(), kDarkText);
  t.draw(layer.cr(), x, y);
  // A light bevel under the letters, as if pressed into the button.
  Canvas bevel(c.width(), c.height(), c.scale());
  set_colour(bevel.cr(), {255, 236, 170}, 0.45);
  t.draw(bevel.cr(), x, y + 1);
  c.draw(bevel);
  c.draw(layer);
}

bk::Bitmap strip(Hot hot, const char* state, int scale, const Words& words) {
  Canvas c(kStripWidth, kHeight, scale);
  cairo_t* cr = c.cr();
  fill_segment(cr, kHelp, hot == Hot::kOnHelp);
  fill_segment(cr, kState, false);
  fill_segment(cr, kLink, hot == Hot::kOnLink);
  // Separators: a dark groove with a light edge after it.
  for (int x : {kState.left, kLink.left}) {
    cairo_set_source_rgba(cr, 0.35, 0.13, 0.0, 0.9);
    cairo_rectangle(cr, x - 1, 2, 1, kHeight - 4);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.55);
    cairo_rectangle(cr, x, 2, 1, kHeight - 4);
    cairo_fill(cr);
  }
  rounded_rect(cr, {0.5, 0.5, kStripWidth - 1.0, kHeight - 1.0}, 5);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.22, 0.08, 0.0, 0.95);
  cairo_stroke(cr);
  label(c, kHelp, words.help, kSans);
  label(c, kState, state, kSans);
  label(c, kLink, words.link, kSerif);
  return c.bitmap();
}

bk::Bitmap cut(const bk::Bitmap& s, Segment from_left, int scale) {
  bk::Bitmap b(kPictureWidth * scale, kHeight * scale);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) b.at(x, y) = s.at(from_left.left * scale + x, y);
  }
  return b;
}

}  // namespace

void add_bottom_strip(Pictures& out, int scale, const Words& words) {
  const bk::Bitmap plain = strip(Hot::kNone, words.paused, scale, words);
  out.push_back({"help", cut(plain, kHelp, scale)});
  out.push_back({"help_hot", cut(strip(Hot::kOnHelp, words.paused, scale, words), kHelp, scale)});
  out.push_back({"paused", cut(plain, kState, scale)});
  out.push_back({"active", cut(strip(Hot::kNone, words.active, scale, words), kState, scale)});
  out.push_back({"link", cut(plain, kLink, scale)});
  out.push_back({"link_hot", cut(strip(Hot::kOnLink, words.paused, scale, words), kLink, scale)});
}

}  // namespace art
