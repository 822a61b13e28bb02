#include "preview.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "canvas.h"

namespace art {
namespace {

const bk::Bitmap& get(const Pictures& all, std::string_view name) {
  for (const Picture& p : all) {
    if (p.name == name) return p.image;
  }
  throw std::runtime_error("no picture " + std::string(name));
}

void write_png(const bk::Bitmap& b, const std::string& path) {
  Canvas c(b.width, b.height);
  c.draw(b, 0, 0);
  cairo_surface_write_to_png(c.surface(), path.c_str());
}

bk::Bitmap crop(const bk::Bitmap& b, int w, int h) {
  bk::Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.at(x, y) = b.at(x, y);
  }
  return out;
}

// The main panel after the start-up logo, with the initial pictures and some swatches.
bk::Bitmap panel(const Pictures& all, bool logo_phase) {
  bk::Bitmap p(202, 87, bk::opaque(bk::rgb(225, 188, 91)));
  bk::draw_bitmap(p, get(all, "fon"), 0, 0);
  const int swatch_rows[] = {16, 33, 49};
  const bk::Color reference[] = {bk::rgb(236, 180, 20), bk::rgb(200, 30, 40), bk::rgb(0, 0, 0)};
  const bk::Color current[] = {bk::rgb(236, 180, 20), bk::rgb(90, 20, 24), bk::rgb(0, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    bk::fill_rect(p, 109, swatch_rows[i], 15, 9, bk::opaque(current[i]));
    bk::fill_rect(p, 82, swatch_rows[i], 15, 9, bk::opaque(reference[i]));
  }
  bk::draw_bitmap(p, get(all, "cp300"), 132, 14);
  bk::draw_bitmap(p, get(all, "hp2000"), 132, 31);
  bk::draw_bitmap(p, get(all, "mp1000"), 131, 46);
  bk::draw_bitmap(p, get(all, "switch_on"), 7, 11);
  bk::draw_bitmap(p, get(all, "switch_on"), 7, 28);
  bk::draw_bitmap(p, get(all, "switch_off"), 7, 45);
  bk::draw_bitmap(p, get(all, "help"), 5, 63);
  bk::draw_bitmap(p, get(all, "help_hot"), 5, 63);
  bk::draw_bitmap(p, get(all, "active"), 65, 63);
  bk::draw_bitmap(p, get(all, "link"), 125, 63);
  bk::draw_bitmap(p, get(all, "close"), 184, 10);
  bk::draw_bitmap(p, get(all, "hide_bars"), 184, 32);
  if (logo_phase) {
    bk::draw_bitmap(p, get(all, "logo"), 0, 0);
    bk::draw_bitmap(p, get(all, "progress"), 58, 65);
    bk::draw_bitmap(p, get(all, "credit"), 112, 64);
  }
  return crop(p, 202, 84);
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

bk::Bitmap info_window(const Pictures& all) {
  bk::Bitmap p(787, 494);
  bk::draw_bitmap(p, get(all, "sheet"), -24, 0);
  bk::draw_bitmap(p, get(all, "close"), 768, 16);
  bk::draw_bitmap(p, get(all, "site"), 544, 296);
  bk::draw_bitmap(p, get(all, "vk"), 544, 328);
  bk::draw_bitmap(p, get(all, "author"), 544, 360);
  return p;
}

}  // namespace

void write_previews(const Pictures& all, const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (const Picture& p : all) write_png(p.image, dir + "/" + p.name + ".png");
  write_png(panel(all, false), dir + "/mock_panel.png");
  write_png(panel(all, true), dir + "/mock_panel_logo.png");
  write_png(bars(all), dir + "/mock_bars.png");
  write_png(info_window(all), dir + "/mock_info.png");
}

}  // namespace art
