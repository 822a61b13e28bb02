// The tray picture and the program icons. Each icon size is drawn for its size:
// small ones keep fewer, thicker strokes on whole pixels.
#include "icons.h"

#include <cmath>
#include <cstdint>

#include "canvas.h"
#include "style.h"

namespace art {
namespace {

// Barkeep's icon: a green rounded square with a white cut-diamond outline. The
// geometry is given per size, in that size's pixels, so that every small size has
// its strokes on whole pixels; 256 is the 48 drawing enlarged.
struct GemGeometry {
  int size;
  Rect box;
  double radius;
  double rim;  // width of the square's dark rim
  Rect gloss;
  double gloss_radius;
  // The diamond: table (its top edge), girdle (its widest line) and tip.
  double table_left, table_right, table_y;
  double girdle_left, girdle_right, girdle_y;
  double tip_x, tip_y;
  double outline;  // stroke of the diamond's outline
  double facet;    // stroke of the facet lines; 0 draws the girdle line only
  double shadow_dy;
  int shadow_blur;
};

constexpr GemGeometry kGem48{
    48, {2, 2, 44, 44}, 10, 1.5, {4.5, 4, 39, 18}, 8, 16, 32, 12, 8, 40, 20, 24, 39, 2.6, 1.6, 1,
    1};
constexpr GemGeometry kGem32{
    32, {1.5, 1.5, 29, 29}, 6.5, 1, {3, 3, 26, 12}, 5, 11, 21, 8, 5, 27, 13.5, 16, 26, 2, 1, 1, 1};
constexpr GemGeometry kGem24{
    24, {1, 1, 22, 22}, 5, 1, {2.5, 2.5, 19, 9}, 4, 8, 16, 6, 4, 20, 10, 12, 20, 2, 0, 1, 0};
constexpr GemGeometry kGem16{16,
                             {0.5, 0.5, 15, 15},
                             3.5,
                             1,
                             {2, 1.5, 12, 6},
                             3,
                             5.5,
                             10.5,
                             3.5,
                             2.5,
                             13.5,
                             6.5,
                             8,
                             13,
                             1,
                             0,
                             0,
                             0};

void gem(cairo_t* cr, const GemGeometry& g) {
  rounded_rect(cr, g.box, g.radius);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, g.box.y, 0, g.box.y + g.box.h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.85, 0.38);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.45, 0.16);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, g.rim);
  cairo_set_source_rgb(cr, 0.03, 0.28, 0.09);
  cairo_stroke(cr);
  rounded_rect(cr, g.gloss, g.gloss_radius);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);

  // The cut diamond: table, girdle and pavilion, with its facet lines.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, g.outline);
  cairo_move_to(cr, g.table_left, g.table_y);
  cairo_line_to(cr, g.table_right, g.table_y);
  cairo_line_to(cr, g.girdle_right, g.girdle_y);
  cairo_line_to(cr, g.tip_x, g.tip_y);
  cairo_line_to(cr, g.girdle_left, g.girdle_y);
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_set_line_width(cr, g.facet > 0 ? g.facet : g.outline);
  cairo_move_to(cr, g.girdle_left, g.girdle_y);
  cairo_line_to(cr, g.girdle_right, g.girdle_y);
  if (g.facet > 0) {
    // Crown facets zigzag between table and girdle; two pavilion lines meet at the tip.
    const double w = g.table_right - g.table_left;
    const double a = g.table_left + w / 4;
    const double b = g.table_left + w * 3 / 4;
    cairo_move_to(cr, g.table_left, g.table_y);
    cairo_line_to(cr, a, g.girdle_y);
    cairo_line_to(cr, g.table_left + w / 2, g.table_y);
    cairo_line_to(cr, b, g.girdle_y);
    cairo_line_to(cr, g.table_right, g.table_y);
    cairo_move_to(cr, a, g.girdle_y);
    cairo_line_to(cr, g.tip_x, g.tip_y);
    cairo_line_to(cr, b, g.girdle_y);
  }
  cairo_stroke(cr);
}

// Draws `icon` for a square of `size` pixels from a geometry of `g.size` pixels.
bk::Bitmap gem_icon(const GemGeometry& g, int size) {
  Canvas c(size, size);
  Canvas icon(size, size);
  const double k = double(size) / g.size;
  cairo_scale(icon.cr(), k, k);
  gem(icon.cr(), g);
  if (g.shadow_dy > 0) {
    c.draw_with_shadow(icon, 0, std::round(g.shadow_dy * k), static_cast<int>(g.shadow_blur * k),
                       0.5);
  } else {
    c.draw(icon);
  }
  return c.bitmap();
}

bk::Bitmap tray() {
  return gem_icon(kGem48, 48);
}

// The practice target's icon: a game's dark status box with its CP, HP and MP
// bars at different fill levels, like a small bar chart. Rows are per size.
struct BoxGeometry {
  int size;
  double radius;
  int bar_left;
  int bar_right;   // last column
  int bar_top[3];  // first row of each bar
  int bar_rows;
  bool gloss;
};

constexpr BoxGeometry kBox16{16, 2.5, 3, 12, {3, 7, 11}, 2, false};
constexpr BoxGeometry kBox24{24, 3.5, 4, 19, {4, 10, 16}, 4, false};
constexpr BoxGeometry kBox32{32, 4.5, 5, 26, {5, 13, 21}, 6, true};
constexpr BoxGeometry kBox48{48, 6.5, 7, 40, {8, 20, 32}, 8, true};

void status_box(cairo_t* cr, const BoxGeometry& g) {
  const double n = g.size;
  rounded_rect(cr, {0.5, 0.5, n - 1, n - 1}, g.radius);
  fill_vertical_gradient(cr, 0, n, {58, 62, 78}, {22, 24, 32});
  rounded_rect(cr, {0.5, 0.5, n - 1, n - 1}, g.radius);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.62, 0.65, 0.72);
  cairo_stroke(cr);
  struct Bar {
    Rgb top;
    Rgb bottom;
    double filled;
  };
  const Bar bars[] = {{{250, 212, 80}, {196, 130, 10}, 1.0},
                      {{240, 70, 70}, {150, 14, 24}, 0.7},
                      {{90, 150, 255}, {24, 60, 180}, 0.45}};
  const int width = g.bar_right - g.bar_left + 1;
  for (int i = 0; i < 3; ++i) {
    const double y = g.bar_top[i];
    cairo_rectangle(cr, g.bar_left, y, width, g.bar_rows);
    cairo_set_source_rgb(cr, 0.10, 0.10, 0.13);
    cairo_fill(cr);
    cairo_rectangle(cr, g.bar_left, y, std::round(width * bars[i].filled), g.bar_rows);
    fill_vertical_gradient(cr, y, y + g.bar_rows, bars[i].top, bars[i].bottom);
    if (g.gloss) {
      cairo_rectangle(cr, g.bar_left, y, std::round(width * bars[i].filled), g.bar_rows / 3.0);
      cairo_set_source_rgba(cr, 1, 1, 0.9, 0.25);
      cairo_fill(cr);
    }
  }
}

bk::Bitmap box_icon(const BoxGeometry& g, int size) {
  Canvas c(size, size);
  const double k = double(size) / g.size;
  cairo_scale(c.cr(), k, k);
  status_box(c.cr(), g);
  return c.bitmap();
}

void put_le(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    // Fields wider than 4 bytes are zero padding.
    out.push_back(i < 4 ? static_cast<unsigned char>(v >> (8 * i)) : static_cast<unsigned char>(0));
  }
}

// An icon image as a 32-bit DIB: header with the doubled height, bottom-up
// straight-alpha BGRA rows, then the AND mask (set where fully transparent).
std::vector<unsigned char> dib_image(const bk::Bitmap& b) {
  std::vector<unsigned char> out;
  const int mask_stride = (b.width + 31) / 32 * 4;
  put_le(out, 40, 4);
  put_le(out, static_cast<std::uint32_t>(b.width), 4);
  put_le(out, static_cast<std::uint32_t>(b.height * 2), 4);
  put_le(out, 1, 2);
  put_le(out, 32, 2);
  put_le(out, 0, 4);
  put_le(out, static_cast<std::uint32_t>(b.width * b.height * 4 + mask_stride * b.height), 4);
  put_le(out, 0, 16);
  for (int y = b.height - 1; y >= 0; --y) {
    for (int x = 0; x < b.width; ++x) put_le(out, b.at(x, y), 4);
  }
  for (int y = b.height - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(mask_stride), 0);
    for (int x = 0; x < b.width; ++x) {
      if (bk::alpha_of_argb(b.at(x, y)) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<unsigned char> png_image(const bk::Bitmap& b) {
  Canvas c(b.width, b.height);
  c.draw(b, 0, 0);
  std::vector<unsigned char> out;
  cairo_surface_write_to_png_stream(c.surface(), append_bytes, &out);
  return out;
}

}  // namespace

void add_tray_picture(Pictures& out) {
  out.push_back({"tray", tray()});
}

std::vector<Icon> icons() {
  return {
      {"barkeep",
       {gem_icon(kGem16, 16), gem_icon(kGem24, 24), gem_icon(kGem32, 32), tray(),
        gem_icon(kGem48, 256)}},
      {"practice",
       {box_icon(kBox16, 16), box_icon(kBox24, 24), box_icon(kBox32, 32), box_icon(kBox48, 48),
        box_icon(kBox48, 256)},
       true},
  };
}

std::vector<unsigned char> ico_file(const Icon& icon) {
  std::vector<std::vector<unsigned char>> images;
  for (const bk::Bitmap& b : icon.images) {
    images.push_back(b.width >= 256 ? png_image(b) : dib_image(b));
  }
  std::vector<unsigned char> out;
  put_le(out, 0, 2);
  put_le(out, 1, 2);
  put_le(out, static_cast<std::uint32_t>(images.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const bk::Bitmap& b = icon.images[i];
    put_le(out, static_cast<std::uint32_t>(b.width & 0xFF), 1);  // 0 stands for 256
    put_le(out, static_cast<std::uint32_t>(b.height & 0xFF), 1);
    put_le(out, 0, 2);  // no palette, reserved
    put_le(out, 1, 2);  // planes
    put_le(out, 32, 2);
    put_le(out, static_cast<std::uint32_t>(images[i].size()), 4);
    put_le(out, offset, 4);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace art
