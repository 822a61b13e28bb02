/*
 * Wraps a cairo ARGB32 surface whose context is pre-scaled, so callers draw in picture units while
 * the surface holds scale×scale pixels per unit. Pictures enter through surface_of, which
 * premultiplies straight-alpha bitmaps, and leave through bitmap(), which undoes it. paint_pixels
 * applies the inverse scale so pixel surfaces land one-to-one on device pixels. Shadows and glows
 * blur a layer's alpha into an A8 mask, paint a colour through it, then draw the layer on top.
 * TextLayout measures on its own 1x surface, and use_artwork_fonts replaces the default font map
 * that layouts created after it use.
 */
#include "canvas.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

// The caller must flush before reading these rows and mark the surface dirty after writing them.
// The product is taken as ptrdiff_t so a large y times stride is not computed in int.
std::uint8_t* row_of(cairo_surface_t* s, int y) {
  return cairo_image_surface_get_data(s) +
         static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
}

// Box blur of a canvas's alpha, three passes each way (close to a Gaussian);
// `radius` in pixels.
std::vector<double> blurred_alpha(const Canvas& c, int radius) {
  const int w = c.pixel_width();
  const int h = c.pixel_height();
  std::vector<double> a(static_cast<std::size_t>(w * h));
  cairo_surface_flush(c.surface());
  for (int y = 0; y < h; ++y) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(row_of(c.surface(), y));
    // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, mapped here to
    // 0..1.
    for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = (px[x] >> 24) / 255.0;
  }
  // A zero or negative radius returns the plain alpha unblurred.
  if (radius <= 0) return a;
  std::vector<double> tmp(a.size());
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto idx = [&](int i) {
        return static_cast<std::size_t>(horizontal ? l * w + i : i * w + l);
      };
      for (int i = 0; i < n; ++i) {
        double sum = 0;
        // Samples past either end count as zero, but the divisor stays 2r+1, so edges fade: with
        // radius 2, pixel 0 becomes (a[0]+a[1]+a[2])/5.
        for (int k = -radius; k <= radius; ++k) {
          const int j = i + k;
          if (j >= 0 && j < n) sum += a[idx(j)];
        }
        tmp[idx(i)] = sum / (2 * radius + 1);
      }
      // Each line is finished in tmp before being copied back, so no averaged value feeds a later
      // average on the same line.
      for (int i = 0; i < n; ++i) a[idx(i)] = tmp[idx(i)];
    }
  };
  // Three box passes each way spread a pixel up to 3×radius away and give a roughly Gaussian
  // falloff.
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
  return a;
}

// The returned surface belongs to the caller, which must destroy it. Colour is premultiplied with
// rounding: alpha 128 and channel 255 give (32640+127)/255 = 128.
cairo_surface_t* surface_of(const bk::Bitmap& picture) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_surface_flush(s);
  for (int py = 0; py < picture.height; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(row_of(s, py));
    for (int px = 0; px < picture.width; ++px) {
      const bk::Argb p = picture.at(px, py);
      const std::uint32_t a = p >> 24;
      auto pre = [a](std::uint32_t c) { return ((c & 0xFF) * a + 127) / 255; };
      row[px] = (a << 24) | (pre(p >> 16) << 16) | (pre(p >> 8) << 8) | pre(p);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

// surface_ is declared before cr_, so it exists when cairo_create runs; the surface is width×scale
// by height×scale pixels.
Canvas::Canvas(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      cr_(cairo_create(surface_)) {
  // Every later drawing call on cr_ works in picture units.
  cairo_scale(cr_, scale, scale);
}

Canvas::~Canvas() {
  // The context holds a reference to the surface, so it is destroyed first.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bk::Bitmap Canvas::bitmap() const {
  cairo_surface_flush(surface_);
  bk::Bitmap out(pixel_width(), pixel_height());
  for (int y = 0; y < out.height; ++y) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(row_of(surface_, y));
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t p = px[x];
      const int a = static_cast<int>(p >> 24);
      // Fully transparent pixels become 0, which also avoids dividing by zero in un.
      if (a == 0) {
        out.at(x, y) = 0;
        continue;
      }
      // Cairo keeps premultiplied colour; pictures keep straight colour.
      auto un = [a](std::uint32_t c) {
        // Rounded division back to straight colour, clamped at 255: alpha 128 with premultiplied
        // 128 gives (32640+64)/128 = 255.
        return std::min(255, static_cast<int>((c & 0xFF) * 255 + static_cast<unsigned>(a / 2)) / a);
      };
      out.at(x, y) = bk::argb(a, un(p >> 16), un(p >> 8), un(p));
    }
  }
  return out;
}

void Canvas::paint_pixels(cairo_surface_t* pixels, double x, double y) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  // Undoing the canvas scale after translating in units maps one source pixel to one device pixel;
  // at scale 2, (3, 4) units lands at pixel (6, 8).
  cairo_scale(cr_, 1.0 / scale_, 1.0 / scale_);
  cairo_set_source_surface(cr_, pixels, 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::draw(const bk::Bitmap& picture, double x, double y) {
  cairo_surface_t* s = surface_of(picture);
  paint_pixels(s, x, y);
  cairo_surface_destroy(s);
}

void Canvas::draw_pixel_art(const bk::Bitmap& picture, double x, double y) {
  cairo_surface_t* s = surface_of(picture);
  cairo_save(cr_);
  // Set while cr_ still carries the canvas scale, so each bitmap pixel covers scale×scale device
  // pixels; nearest filtering keeps their edges hard.
  cairo_set_source_surface(cr_, s, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(s);
}

void Canvas::draw(const Canvas& layer) {
  // Drawn at the origin pixel for pixel, so the layer should share this canvas's size and scale to
  // line up.
  paint_pixels(layer.surface(), 0, 0);
}

// Paints `colour` through a blurred copy of `layer`'s alpha.
void Canvas::paint_blurred(const Canvas& layer, double dx, double dy, int blur, Rgb colour,
                           double opacity) {
  // blur is in units and becomes a pixel radius here: blur 2 at scale 2 blurs by 4 pixels.
  const std::vector<double> a = blurred_alpha(layer, blur * scale_);
  const int w = layer.pixel_width();
  const int h = layer.pixel_height();
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = row_of(mask, y);
    for (int x = 0; x < w; ++x) {
      // Clamped so that rounding drift cannot push a value outside 0..1 before it becomes a byte.
      const double v = std::clamp(a[static_cast<std::size_t>(y * w + x)], 0.0, 1.0);
      row[x] = static_cast<std::uint8_t>(std::lround(v * 255.0));
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr_);
  cairo_translate(cr_, dx, dy);
  // As in paint_pixels, the mask is in pixels, so the unit scale is removed after translating by
  // the unit offset.
  cairo_scale(cr_, 1.0 / scale_, 1.0 / scale_);
  set_colour(cr_, colour, opacity);
  cairo_mask_surface(cr_, mask, 0, 0);
  cairo_restore(cr_);
  cairo_surface_destroy(mask);
}

void Canvas::draw_with_shadow(const Canvas& layer, double dx, double dy, int blur, double opacity) {
  // The shadow takes the offset; the layer itself is drawn unshifted on top.
  paint_blurred(layer, dx, dy, blur, Rgb{0, 0, 0}, opacity);
  draw(layer);
}

void Canvas::draw_with_glow(const Canvas& layer, Rgb glow, int blur, double opacity) {
  paint_blurred(layer, 0, 0, blur, glow, opacity);
  draw(layer);
}

void set_colour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void rounded_rect(cairo_t* cr, Rect r, double radius) {
  const double pi = std::acos(-1.0);
  // Starting a new sub-path keeps the first arc from being joined to any current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, pi / 2);
  cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, pi / 2, pi);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void fill_vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The layout lives on a 1x measuring surface: its metrics (hinted to whole
// pixels at 1x) decide every position, and drawing it on a scaled canvas puts
// the glyphs at those positions, rendered at the canvas's resolution.
TextLayout::TextLayout(const Font& font, std::string_view text, bool markup)
    : measure_surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      measure_(cairo_create(measure_surface_)),
      layout_(pango_cairo_create_layout(measure_)) {
  cairo_font_options_t* opts = cairo_font_options_create();
  // Smooth fonts get grey anti-aliasing with slight hinting; pixel fonts get none and full hinting
  // so glyphs stay on whole pixels.
  cairo_font_options_set_antialias(opts, font.smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(opts,
                                    font.smooth ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_FULL);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout_), opts);
  cairo_font_options_destroy(opts);
  // Tells the layout its context's options changed so they take effect.
  pango_layout_context_changed(layout_);

  PangoFontDescription* desc = pango_font_description_from_string(font.face.c_str());
  // Absolute size is in pixels, expressed in Pango units.
  pango_font_description_set_absolute_size(desc, font.px * PANGO_SCALE);
  pango_layout_set_font_description(layout_, desc);
  pango_font_description_free(desc);
  // Copied because string_view need not be null-terminated, which Pango's calls expect.
  const std::string s(text);
  if (markup) {
    pango_layout_set_markup(layout_, s.c_str(), -1);
  } else {
    pango_layout_set_text(layout_, s.c_str(), -1);
  }
}

TextLayout::~TextLayout() {
  // The layout is released before the measuring context it was created from.
  g_object_unref(layout_);
  cairo_destroy(measure_);
  cairo_surface_destroy(measure_surface_);
}

void TextLayout::wrap(double width) {
  // Pango takes the width in its own units, so pixels are multiplied by PANGO_SCALE.
  pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
}

void TextLayout::centre() {
  pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
}

Rect TextLayout::ink() const {
  PangoRectangle ink;
  // Pixel extents are whole numbers; the ink can start left of or above the origin.
  pango_layout_get_pixel_extents(layout_, &ink, nullptr);
  return {double(ink.x), double(ink.y), double(ink.width), double(ink.height)};
}

Rect TextLayout::logical() const {
  PangoRectangle log;
  pango_layout_get_pixel_extents(layout_, nullptr, &log);
  return {double(log.x), double(log.y), double(log.width), double(log.height)};
}

int TextLayout::baseline() const {
  // Distance from the layout's top to its first baseline, truncated to whole pixels.
  return pango_layout_get_baseline(layout_) / PANGO_SCALE;
}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
  cairo_save(cr);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

void TextLayout::draw_fitted(cairo_t* cr, Rect box) const {
  const Rect i = ink();
  cairo_save(cr);
  cairo_translate(cr, box.x, box.y);
  // Scaling by box size over ink size stretches the ink to fill the box exactly.
  cairo_scale(cr, box.w / i.w, box.h / i.h);
  // Shifting by the negated ink origin puts the ink's top-left corner at the box's corner.
  cairo_move_to(cr, -i.x, -i.y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

double draw_text(cairo_t* cr, const Font& font, std::string_view text, double x, double y,
                 Rgb colour) {
  TextLayout t(font, text);
  // Saving and restoring keeps the text colour from staying as cr's source.
  cairo_save(cr);
  set_colour(cr, colour);
  t.draw(cr, x, y);
  cairo_restore(cr);
  return t.logical().w;
}

void threshold_alpha(bk::Bitmap& b, int cut) {
  for (bk::Argb& p : b.pixels) {
    // At or above cut the pixel becomes fully opaque with its colour kept; below it becomes 0.
    p = bk::alpha_of_argb(p) >= cut ? (p | 0xFF000000u) : 0u;
  }
}

void limit_alpha(bk::Bitmap& b, int max_alpha) {
  for (bk::Argb& p : b.pixels) {
    // Alpha is scaled, not capped: with max_alpha 128, alpha 255 becomes 128 and alpha 1 becomes
    // 0, which clears the pixel.
    const int a = bk::alpha_of_argb(p) * max_alpha / 255;
    p = (p & 0x00FFFFFFu) | (static_cast<bk::Argb>(a) << 24);
    if (a == 0) p = 0;
  }
}

void make_opaque(bk::Bitmap& b) {
  // Each pixel is composited over opaque black.
  for (bk::Argb& p : b.pixels) p = bk::blend_over(0xFF000000u, p);
}

int first_inked_column(const bk::Bitmap& b, int cut) {
  // Columns are scanned left to right, each top to bottom, so the first hit is the leftmost inked
  // column.
  for (int x = 0; x < b.width; ++x) {
    for (int y = 0; y < b.height; ++y) {
      if (bk::alpha_of_argb(b.at(x, y)) >= cut) return x;
    }
  }
  return b.width;
}

void use_artwork_fonts() {
  // fonts-paratype and fonts-terminus-otb, and nothing else: no fallback faces and
  // no system-wide rendering settings.
  const char* const dirs[] = {"/usr/share/fonts/truetype/paratype",
                              "/usr/share/fonts/opentype/terminus"};
  // The configuration is built in memory from only these folders, so no system or user font
  // configuration is read.
  std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
  for (const char* dir : dirs) {
    if (!std::filesystem::is_directory(dir)) {
      throw std::runtime_error(std::string("font folder missing: ") + dir +
                               " (scripts/artwork installs the fonts)");
    }
    xml += std::string("<dir>") + dir + "</dir>";
  }
  xml += "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
  FcConfig* config = FcConfigCreate();
  // FcTrue makes fontconfig report parse errors; the config is destroyed before throwing so it is
  // not leaked.
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                      FcTrue) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    throw std::runtime_error("cannot set up the artwork's fonts");
  }
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  // Layouts created from now on, including every TextLayout, use this map.
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
  g_object_unref(map);

  PangoFontFamily** families = nullptr;
  int n = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &n);
  // Each required family must match a listed name exactly; the family array is freed on both the
  // failing and succeeding paths.
  for (const char* want : {"PT Sans", "PT Sans Narrow", "PT Serif", "Terminus"}) {
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
      found = std::string_view(pango_font_family_get_name(families[i])) == want;
    }
    if (!found) {
      g_free(families);
      throw std::runtime_error(std::string("font family not installed: ") + want);
    }
  }
  g_free(families);
}

}  // namespace art
