#include "style.h"

#include <cstdint>

namespace art {

void paint_field(Canvas& c, bool band) {
  cairo_surface_t* s = c.surface();
  cairo_surface_flush(s);
  std::uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int k = c.scale();
  // The texture is a pixel pattern: at a larger scale each of its pixels is a block.
  auto put = [&](int x, int y, int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int dy = 0; dy < k; ++dy) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y * k + dy) * stride);
      for (int dx = 0; dx < k; ++dx) row[x * k + dx] = 0xFF000000u | (u << 16) | (u << 8) | u;
    }
  };
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      // A staggered grid of slightly lighter dots on charcoal, brighter every few.
      int v = 29;
      if (y % 2 == 0 && (x + y / 2) % 2 == 0) v = (x * 7 + y * 3) % 5 == 0 ? 40 : 35;
      if (y % 2 == 1 && (x + y) % 4 == 1) v = 25;
      put(x, y, v);
    }
  }
  if (band) {
    for (int y = 0; y <= 8; ++y) {
      const int v = 8 + (15 * y + 4) / 8;
      for (int x = 0; x < c.width(); ++x) put(x, y, v);
    }
    for (int x = 0; x < c.width(); ++x) put(x, 9, 168);
    // A dark seam under the light line keeps it crisp against the texture.
    for (int x = 0; x < c.width(); ++x) put(x, 10, 18);
  }
  cairo_surface_mark_dirty(s);
}

void paint_orange_bar(cairo_t* cr, Rect r, double radius, Rgb top, Rgb middle, Rgb bottom) {
  cairo_save(cr);
  rounded_rect(cr, r, radius);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 0.45, middle.r / 255.0, middle.g / 255.0, middle.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // Thin dark outline and a soft highlight along the top.
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0.25, 0.1, 0.0, 0.85);
  cairo_stroke(cr);
  rounded_rect(cr, {r.x + 1.5, r.y + 1.5, r.w - 3, r.h / 2 - 1.5}, radius - 1.5);
  cairo_set_source_rgba(cr, 1, 1, 0.85, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
