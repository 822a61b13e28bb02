// The bar windows' pictures. Pixels are either fully opaque or fully transparent,
// because the window's colour key must not see any blended edge.
#include <array>
#include <string_view>

#include "pictures.h"

namespace art {
namespace {

constexpr bk::Argb kDarkGrey = bk::opaque(bk::rgb(43, 43, 43));
constexpr bk::Argb kBlack = bk::opaque(bk::rgb(0, 0, 0));

// Bold 7-row glyphs, '#' is ink.
struct Glyph {
  char letter;
  std::array<std::string_view, 7> rows;
};
constexpr std::array<Glyph, 4> kGlyphs{{
    {'C', {".###.", "##.##", "##...", "##...", "##...", "##.##", ".###."}},
    {'P', {"####.", "##.##", "##.##", "####.", "##...", "##...", "##..."}},
    {'H', {"##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}},
    {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
}};

const Glyph& glyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.letter == c) return g;
  }
  return kGlyphs[0];
}

int glyph_width(char c) {
  return static_cast<int>(glyph(c).rows[0].size());
}

// Draws a glyph with a one-pixel dark drop shadow, which stays inside the tag box.
void put_glyph(bk::Bitmap& b, char c, int x, int y, bk::Argb colour) {
  const Glyph& g = glyph(c);
  const bk::Argb shade = bk::opaque(bk::rgb(18, 18, 18));
  for (int pass = 0; pass < 2; ++pass) {
    for (int gy = 0; gy < 7; ++gy) {
      for (int gx = 0; gx < static_cast<int>(g.rows[gy].size()); ++gx) {
        if (g.rows[gy][gx] != '#') continue;
        if (pass == 0) {
          b.at(x + gx + 1, y + gy + 1) = shade;
        } else {
          b.at(x + gx, y + gy) = colour;
        }
      }
    }
  }
}

}  // namespace

bk::Bitmap strip_picture(Channel channel) {
  bk::Bitmap b(236, 24, 0);
  for (int x = 5; x <= 187; ++x) b.at(x, 11) = (x - 5) % 2 == 0 ? kDarkGrey : kBlack;

  // The tag box: flat dark grey with a faint bevel so it reads as a grip.
  fill_rect(b, 192, 6, 25, 11, kDarkGrey);
  fill_rect(b, 192, 6, 25, 1, bk::opaque(bk::rgb(66, 66, 66)));
  fill_rect(b, 192, 16, 25, 1, bk::opaque(bk::rgb(28, 28, 28)));
  fill_rect(b, 192, 7, 1, 9, bk::opaque(bk::rgb(55, 55, 55)));
  fill_rect(b, 216, 7, 1, 9, bk::opaque(bk::rgb(32, 32, 32)));

  const char* letters = channel == Channel::kCp ? "CP" : channel == Channel::kHp ? "HP" : "MP";
  const bk::Argb colour = channel == Channel::kCp   ? bk::opaque(bk::rgb(255, 146, 16))
                          : channel == Channel::kHp ? bk::opaque(bk::rgb(255, 40, 70))
                                                    : bk::opaque(bk::rgb(40, 150, 255));
  const int width = glyph_width(letters[0]) + 1 + glyph_width(letters[1]);
  const int x0 = 192 + (25 - width) / 2;
  put_glyph(b, letters[0], x0, 8, colour);
  put_glyph(b, letters[1], x0 + glyph_width(letters[0]) + 1, 8, colour);
  return b;
}

bk::Bitmap marker_picture() {
  bk::Bitmap b(16, 12, 0);
  for (int y = 1; y <= 8; ++y) b.at(6, y) = kBlack;
  return b;
}

void add_bar_pictures(Pictures& out) {
  out.push_back({"strip_cp", strip_picture(Channel::kCp)});
  out.push_back({"strip_hp", strip_picture(Channel::kHp)});
  out.push_back({"strip_mp", strip_picture(Channel::kMp)});
  out.push_back({"marker", marker_picture()});
}

}  // namespace art
