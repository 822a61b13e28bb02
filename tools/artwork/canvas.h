// Cairo drawing surface and the text, shadow and alpha helpers every picture uses.
//
// A canvas has a size in picture units (the size the picture has at 1x) and a
// scale: its pixels are scale x scale per unit, and everything is drawn in
// units, so one drawing gives the 1x picture and the high-DPI one. Text is laid
// out at 1x and drawn at the scale, so a 2x picture has the same layout as its
// 1x one, drawn sharp rather than magnified.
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
  Canvas(int width, int height, int scale = 1);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Size in picture units.
  int width() const { return width_; }
  int height() const { return height_; }
  int scale() const { return scale_; }
  // Size in pixels.
  int pixel_width() const { return width_ * scale_; }
  int pixel_height() const { return height_ * scale_; }
  // Drawn on in picture units.
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // Straight-alpha copy of the pixels.
  bk::Bitmap bitmap() const;
  // Draws a picture of this canvas's scale over it at (x, y) units, pixel for pixel.
  void draw(const bk::Bitmap& picture, double x, double y);
  // Draws a 1x pixel-art picture at (x, y) units, each pixel a scale x scale block.
  void draw_pixel_art(const bk::Bitmap& picture, double x, double y);
  // Draws another canvas of this scale over this one with a soft dark shadow
  // beneath it; offsets and blur in units.
  void draw_with_shadow(const Canvas& layer, double dx, double dy, int blur, double opacity);
  // Draws another canvas over this one with a soft glow of `glow` around it.
  void draw_with_glow(const Canvas& layer, Rgb glow, int blur, double opacity);
  // Draws another canvas of this scale over this one.
  void draw(const Canvas& layer);

 private:
  // Paints a pixel surface of this canvas's scale at (x, y) units.
  void paint_pixels(cairo_surface_t* pixels, double x, double y);
  void paint_blurred(const Canvas& layer, double dx, double dy, int blur, Rgb colour,
                     double opacity);

  int width_;
  int height_;
  int scale_;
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

// Text laid out with one font at 1x; `markup` accepts Pango markup spans. Every
// measure is in picture units and the same at every scale.
class TextLayout {
 public:
  TextLayout(const Font& font, std::string_view text, bool markup = false);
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
  // Draws with the layout origin at (x, y) units of `cr`, in its current source.
  void draw(cairo_t* cr, double x, double y) const;
  // Draws so that the ink fills `box` exactly, stretching a little if needed.
  void draw_fitted(cairo_t* cr, Rect box) const;

 private:
  cairo_surface_t* measure_surface_;
  cairo_t* measure_;
  PangoLayout* layout_;
};

// Plain helper: text drawn with its layout origin at (x, y); returns the logical width.
double draw_text(cairo_t* cr, const Font& font, std::string_view text, double x, double y,
                 Rgb colour);

// Final alpha passes.
void threshold_alpha(bk::Bitmap& b, int cut = 128);
void limit_alpha(bk::Bitmap& b, int max_alpha);
void make_opaque(bk::Bitmap& b);
// Column of the leftmost pixel at least `cut` opaque, in pixels; the width when none is.
int first_inked_column(const bk::Bitmap& b, int cut = 128);

// Makes Pango see only the fonts the artwork is drawn with (fixed Debian packages),
// with no system-wide font settings, so the pictures come out the same on every
// machine; fails loudly when one of them is not installed.
void use_artwork_fonts();

}  // namespace art
