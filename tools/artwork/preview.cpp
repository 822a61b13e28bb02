/*
 * Turns the drawn pictures into PNG files for inspection: each picture alone, plus mock-ups of the
 * main panel, the info window, the period-selector bands and the bar windows, built by stamping
 * named pictures at their panel positions. Positions are given in 1x units and multiplied by the
 * scale, so one layout serves both scales. Every lookup by name throws `std::runtime_error` when
 * the picture is absent, which `main` reports as a failure. The Canvas is used only to hand a
 * finished bitmap to cairo's PNG writer.
 */
#include "preview.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "canvas.h"

namespace art {
namespace {

// Throws when `all` has no picture of that name, so a mock-up never silently leaves out a picture.
const bk::Bitmap& get(const Pictures& all, std::string_view name) {
  for (const Picture& p : all) {
    if (p.name == name) return p.image;
  }
  throw std::runtime_error("no picture " + std::string(name));
}

// The canvas is made without a scale, so the PNG has exactly the bitmap's pixel size.
void write_png(const bk::Bitmap& b, const std::string& path) {
  Canvas c(b.width, b.height);
  c.draw(b, 0, 0);
  cairo_surface_write_to_png(c.surface(), path.c_str());
}

// Keeps the top-left w x h pixels; `w` and `h` must not exceed the source's size.
bk::Bitmap crop(const bk::Bitmap& b, int w, int h) {
  bk::Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.at(x, y) = b.at(x, y);
  }
  return out;
}

// Places pictures of one scale at 1x positions.
struct Composer {
  const Pictures& all;
  int s;
  bk::Bitmap out;

  void put(std::string_view name, int x, int y) {
    bk::draw_bitmap(out, get(all, name), x * s, y * s);
  }
  void fill(int x, int y, int w, int h, bk::Color c) {
    bk::fill_rect(out, x * s, y * s, w * s, h * s, bk::opaque(c));
  }
};

// The main panel after the start-up logo, with the initial pictures and some swatches.
bk::Bitmap panel(const Pictures& all, int s, bool logo_phase) {
  // The ground is 87 rows high but the result is cropped to 84; the reference swatches go at
  // column 82 and the current ones at 109.
  Composer p{all, s, bk::Bitmap(202 * s, 87 * s, bk::opaque(bk::rgb(225, 188, 91)))};
  p.put("fon", 0, 0);
  const int swatch_rows[] = {16, 33, 49};
  const bk::Color reference[] = {bk::rgb(236, 180, 20), bk::rgb(200, 30, 40), bk::rgb(0, 0, 0)};
  const bk::Color current[] = {bk::rgb(236, 180, 20), bk::rgb(90, 20, 24), bk::rgb(0, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    p.fill(109, swatch_rows[i], 15, 9, current[i]);
    p.fill(82, swatch_rows[i], 15, 9, reference[i]);
  }
  p.put("cp300", 132, 14);
  p.put("hp2000", 132, 31);
  p.put("mp1000", 131, 46);
  p.put("switch_on", 7, 11);
  p.put("switch_on", 7, 28);
  p.put("switch_off", 7, 45);
  p.put("help", 5, 63);
  // The hot variant is drawn over the plain help picture at the same place.
  p.put("help_hot", 5, 63);
  p.put("active", 65, 63);
  p.put("link", 125, 63);
  p.put("close", 184, 10);
  p.put("hide_bars", 184, 32);
  // The start-up pictures are drawn last, over the panel.
  if (logo_phase) {
    p.put("logo", 0, 0);
    p.put("progress", 58, 65);
    p.put("credit", 112, 64);
  }
  return crop(p.out, 202 * s, 84 * s);
}

// The swatch brackets and the period selectors of the three rows, one band per
// period, each picture at its place on the panel.
bk::Bitmap selectors(const Pictures& all, int s) {
  // Takes columns 70..201 and rows 11..61 (132 x 51 at 1x) from a fresh panel for each period and
  // stacks the five bands, band i starting at row i * h * s.
  const int left = 70;
  const int top = 11;
  const int w = 202 - left;
  const int h = 62 - top;
  bk::Bitmap out(w * s, 5 * h * s);
  const char* prefixes[] = {"cp", "hp", "mp"};
  const int periods[] = {200, 300, 1000, 2000, 5000};
  for (int i = 0; i < 5; ++i) {
    Composer p{all, s, bk::Bitmap(202 * s, 87 * s)};
    p.put("fon", 0, 0);
    for (int c = 0; c < 3; ++c) {
      // CP's 2000 and 5000 ms pictures and all MP ones stand at 131, the rest at 132.
      const int x = c == 2 || (c == 0 && periods[i] >= 2000) ? 131 : 132;
      const int y[] = {14, 31, 46};
      p.put(prefixes[c] + std::to_string(periods[i]), x, y[c]);
    }
    for (int y = 0; y < h * s; ++y) {
      for (int x = 0; x < w * s; ++x) {
        out.at(x, i * h * s + y) = p.out.at(left * s + x, top * s + y);
      }
    }
  }
  return out;
}

// The three bar windows over a stand-in game bar, and their colour-keyed background.
bk::Bitmap bars(const Pictures& all) {
  bk::Bitmap p(260, 90, bk::opaque(bk::rgb(20, 20, 20)));
  const char* names[] = {"strip_cp", "strip_hp", "strip_mp"};
  const bk::Color fill[] = {bk::rgb(236, 180, 20), bk::rgb(200, 30, 40), bk::rgb(40, 90, 220)};
  for (int i = 0; i < 3; ++i) {
    const int top = 4 + i * 28;
    bk::fill_rect(p, 10, top + 8, 160, 8, bk::opaque(fill[i]));
    bk::fill_rect(p, 170, top + 8, 30, 8, bk::opaque(bk::rgb(60, 60, 60)));
    bk::draw_bitmap(p, get(all, names[i]), 8, top);
    bk::draw_bitmap(p, get(all, "marker"), 8 + 150, top + 7);
  }
  return p;
}

bk::Bitmap info_window(const Pictures& all, int s) {
  Composer p{all, s, bk::Bitmap(787 * s, 494 * s)};
  // The sheet is placed 24 columns left, so the window shows sheet columns 24 onwards; the close
  // picture at 768 thus lands on sheet column 792.
  p.put("sheet", -24, 0);
  p.put("close", 768, 16);
  p.put("site", 544, 296);
  p.put("vk", 544, 328);
  p.put("author", 544, 360);
  return p.out;
}

}  // namespace

void write_previews(const Pictures& all, const Pictures& one_x, int scale, const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (const Picture& p : all) write_png(p.image, dir + "/" + p.name + ".png");
  write_png(panel(all, scale, false), dir + "/mock_panel.png");
  write_png(panel(all, scale, true), dir + "/mock_panel_logo.png");
  write_png(info_window(all, scale), dir + "/mock_info.png");
  write_png(selectors(all, scale), dir + "/mock_selectors.png");
  // The bar mock-up is written with the 1x previews only.
  if (scale == 1) write_png(bars(one_x), dir + "/mock_bars.png");
}

void write_icon_previews(const Icon& icon, const std::string& dir) {
  std::filesystem::create_directories(dir);
  int width = 0;
  int height = 0;
  // Only images up to 48 pixels go on the magnified sheet, each 4 times as wide plus an 8-pixel
  // gap: sizes 16, 24, 32 and 48 give 64+8 + 96+8 + 128+8 + 192+8 = 512 columns and 192 rows.
  for (const bk::Bitmap& b : icon.images) {
    write_png(b, dir + "/" + icon.name + "_" + std::to_string(b.width) + ".png");
    if (b.width <= 48) {
      width += b.width * 4 + 8;
      height = std::max(height, b.height * 4);
    }
  }
  // The small sizes magnified, on a mid-grey ground, to judge them pixel by pixel.
  bk::Bitmap sheet(width, height, bk::opaque(bk::rgb(128, 128, 128)));
  int x = 0;
  for (const bk::Bitmap& b : icon.images) {
    if (b.width > 48) continue;
    bk::Bitmap big(b.width * 4, b.height * 4);
    for (int y = 0; y < big.height; ++y) {
      // Nearest-neighbour magnification: each source pixel fills a 4 x 4 block.
      for (int bx = 0; bx < big.width; ++bx) big.at(bx, y) = b.at(bx / 4, y / 4);
    }
    bk::draw_bitmap(sheet, big, x, 0);
    x += big.width + 8;
  }
  write_png(sheet, dir + "/" + icon.name + "_small_x4.png");
}

}  // namespace art
