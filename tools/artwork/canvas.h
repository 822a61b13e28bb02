// Cairo drawing surface and the text, shadow and alpha helpers every picture uses.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace art {

struct Rgb {
  int r;
  int g;
  int b;
};

struct Rect {
  double x;
  double y;
  double w;
  double h;
};

// A transparent ARGB drawing surface.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // Straight-alpha copy of the pixels.
  bk::Bitmap bitmap() const;
  // Draws a picture over the canvas at (x, y).
  void draw(const bk::Bitmap& picture, double x, double y);
  // Draws another canvas over this one with a soft dark shadow beneath it.
  void draw_with_shadow(const Canvas& layer, double dx, double dy, int blur, double opacity);
  // Draws another canvas over this one with a soft glow of `glow` around it.
  void draw_with_glow(const Canvas& layer, Rgb glow, int blur, double opacity);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, Rect r, double radius);
// Vertical linear gradient over [y0, y1] from `top` to `bottom`.
void fill_vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);

// A font as Pango names it ("PT Sans Bold"), its size in pixels and whether it is
// drawn with anti-aliasing (pixel fonts are not).
struct Font {
  std::string face;
  double px;
  bool smooth = true;
};

// Text laid out with one font; `markup` accepts Pango markup spans.
class TextLayout {
 public:
  TextLayout(cairo_t* cr, const Font& font, std::string_view text, bool markup = false);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Wraps at `width` pixels, words kept whole.
  void wrap(double width);
  void centre();
  // Ink rectangle relative to the layout origin.
  Rect ink() const;
  // Logical size.
  Rect logical() const;
  int baseline() const;
  void draw(cairo_t* cr, double x, double y) const;
  // Draws so that the ink fills `box` exactly, stretching a little if needed.
  void draw_fitted(cairo_t* cr, Rect box) const;

 private:
  PangoLayout* layout_;
};

// Plain helper: text drawn with its layout origin at (x, y); returns the logical width.
double draw_text(cairo_t* cr, const Font& font, std::string_view text, double x, double y,
                 Rgb colour);

// Final alpha passes.
void threshold_alpha(bk::Bitmap& b, int cut = 128);
void limit_alpha(bk::Bitmap& b, int max_alpha);
void make_opaque(bk::Bitmap& b);

// Fails loudly when a font family the artwork relies on is not installed.
void require_fonts();

}  // namespace art
