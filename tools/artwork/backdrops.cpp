// The main panel's background, the start-up logo, its moving block and credit text.
#include <algorithm>
#include <cmath>
#include <string>

#include "credits.h"
#include "pictures.h"
#include "style.h"

namespace art {
namespace {

struct Row {
  const char* text;
  Rgb colour;
  int top;     // first ink row
  int bottom;  // last ink row
  int swatch;  // first row of the row's swatches
};
constexpr Row kRows[] = {
    {"CP [F10]", kCpOrange, 15, 26, 16},
    {"HP [F11]", kHpRed, 32, 42, 33},
    {"MP [F12]", kMpBlue, 48, 58, 49},
};

// Text whose ink fills rows top..bottom from column `left` and ends by `right`: the
// largest size that hits the rows exactly keeps the hinted, crisp letters; failing
// that, the text is stretched into place.
void draw_row_text(Canvas& layer, const char* face, const char* text, Rgb colour, int left,
                   int right, int top, int bottom) {
  const double h = bottom - top + 1;
  const double w = right - left + 1;
  set_colour(layer.cr(), colour);
  for (double px = 24; px >= 8; px -= 0.25) {
    TextLayout t(Font{face, px}, text);
    const Rect ink = t.ink();
    if (ink.h == h && ink.w <= w) {
      t.draw(layer.cr(), left - ink.x, top - ink.y);
      return;
    }
  }
  TextLayout t(Font{face, 14}, text);
  const Rect ink = t.ink();
  t.draw_fitted(layer.cr(), {double(left), double(top), std::min(w, ink.w * h / ink.h), h});
}

// One light grey bracket pair around a 15 x 9 swatch whose left column is `x`.
void draw_brackets(cairo_t* cr, int x, int swatch_top) {
  const int left = x - 5;
  const int right = x + 19;
  const int top = swatch_top - 2;
  const int bottom = swatch_top + 10;
  cairo_save(cr);
  set_colour(cr, kLightGrey);
  cairo_rectangle(cr, left, top, 1, bottom - top + 1);
  cairo_rectangle(cr, left, top, 4, 1);
  cairo_rectangle(cr, left, bottom, 4, 1);
  cairo_rectangle(cr, right, top, 1, bottom - top + 1);
  cairo_rectangle(cr, right - 3, top, 4, 1);
  cairo_rectangle(cr, right - 3, bottom, 4, 1);
  cairo_fill(cr);
  // A dark well behind the swatch, seen only at its rim.
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
  cairo_rectangle(cr, x - 1, swatch_top - 1, 17, 11);
  cairo_fill(cr);
  cairo_restore(cr);
}

bk::Bitmap background(int scale) {
  Canvas c(202, 87, scale);
  paint_field(c, true);
  Canvas text(202, 87, scale);
  for (const Row& row : kRows) {
    draw_row_text(text, kSans, row.text, row.colour, 24, 74, row.top, row.bottom);
  }
  c.draw_with_shadow(text, 1, 1, 1, 0.9);
  for (const Row& row : kRows) {
    draw_brackets(c.cr(), 82, row.swatch);
    draw_brackets(c.cr(), 109, row.swatch);
  }
  bk::Bitmap b = c.bitmap();
  make_opaque(b);
  return b;
}

bk::Bitmap logo(int scale, const char* loading_word) {
  Canvas c(202, 87, scale);
  paint_field(c, true);
  cairo_t* cr = c.cr();

  // The product name in large orange serif letters, the version mark at its upper right.
  Canvas name(202, 87, scale);
  TextLayout title(Font{kSerif, 38}, kProduct);
  const Rect ink = title.ink();
  const std::string version = std::string("v") + kVersion;
  TextLayout mark(Font{kSans, 10}, version);
  const Rect mink = mark.ink();
  const double total = ink.w + 2 + mink.w;
  const double x = std::round((202 - total) / 2);
  const double top = 15;
  title.draw_fitted(name.cr(), {x, top, ink.w, ink.h});
  // Gradient letters: paint the gradient through the text's own alpha.
  Canvas grad(202, 87, scale);
  cairo_rectangle(grad.cr(), 0, top, 202, ink.h);
  fill_vertical_gradient(grad.cr(), top, top + ink.h, {255, 214, 90}, {236, 102, 8});
  cairo_set_operator(name.cr(), CAIRO_OPERATOR_IN);
  cairo_save(name.cr());
  cairo_scale(name.cr(), 1.0 / scale, 1.0 / scale);
  cairo_set_source_surface(name.cr(), grad.surface(), 0, 0);
  cairo_paint(name.cr());
  cairo_restore(name.cr());
  cairo_set_operator(name.cr(), CAIRO_OPERATOR_OVER);
  set_colour(name.cr(), {200, 200, 200});
  mark.draw_fitted(name.cr(), {x + ink.w + 2, top + 1, mink.w, mink.h});
  c.draw_with_shadow(name, 1, 2, 2, 0.95);

  Canvas loading(202, 87, scale);
  TextLayout word(Font{kSans, 10}, loading_word);
  set_colour(loading.cr(), {40, 150, 245});
  word.draw_fitted(loading.cr(), {75, 56, 53, 7});
  c.draw_with_shadow(loading, 1, 1, 1, 0.8);

  paint_orange_bar(cr, {7.5, 67.5, 187, 13}, 6.5, {255, 206, 90}, {250, 140, 20}, {200, 78, 6});
  bk::Bitmap b = c.bitmap();
  make_opaque(b);
  return b;
}

bk::Bitmap moving_block(int scale) {
  Canvas c(21, 18, scale);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 21, 18);
  fill_vertical_gradient(cr, 0, 18, {255, 236, 80}, {226, 62, 18});
  set_colour(cr, {255, 250, 190}, 0.55);
  cairo_rectangle(cr, 2, 1, 17, 1);
  cairo_fill(cr);
  set_colour(cr, {84, 40, 10});
  cairo_rectangle(cr, 0, 0, 2, 18);
  cairo_rectangle(cr, 19, 0, 2, 18);
  cairo_fill(cr);
  set_colour(cr, {120, 60, 16});
  cairo_rectangle(cr, 2, 17, 17, 1);
  cairo_fill(cr);
  bk::Bitmap b = c.bitmap();
  make_opaque(b);
  return b;
}

// The credit label's text as a picture, so every target shows the same letters.
// The label lies over the logo's bar (rows 67..80, rounded right end at column
// 194), which is rows 3..16 here; the text keeps clear of the bar's rim.
bk::Bitmap credit(int scale) {
  Canvas c(78, 18, scale);
  const std::string text = std::string("© ") + kAuthor;
  // Inside the rim and before the bar's rounded end: columns 2..71, rows 5..14.
  constexpr Rect kRoom{2, 5, 70, 10};
  double px = 13;
  for (; px > 6; px -= 0.25) {
    TextLayout probe(Font{kSerifRegular, px}, text);
    if (probe.ink().w <= kRoom.w && probe.ink().h <= kRoom.h) break;
  }
  TextLayout t(Font{kSerifRegular, px}, text);
  const Rect ink = t.ink();
  set_colour(c.cr(), {0, 0, 0});
  t.draw(c.cr(), std::round(kRoom.x + (kRoom.w - ink.w) / 2) - ink.x,
         std::round(kRoom.y + (kRoom.h - ink.h) / 2) - ink.y);
  return c.bitmap();
}

}  // namespace

void add_panel_backdrops(Pictures& out, int scale, const Words& words) {
  out.push_back({"fon", background(scale)});
  out.push_back({"logo", logo(scale, words.loading)});
  out.push_back({"progress", moving_block(scale)});
  out.push_back({"credit", credit(scale)});
}

}  // namespace art
