// The embedded artwork: every picture present at its size, and the pixel rules the
// windows rely on (colour-keyed strips, translucent close picture, opaque backdrops).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "resources/picture_list.h"
#include "resources/resources.h"

namespace bk {
namespace {

int alpha(Argb p) {
  return alpha_of_argb(p);
}

TEST(ArtworkTest, EveryPictureIsEmbeddedAtItsSize) {
  Resources res;
  for (const PictureSpec& s : kPictures) {
    SCOPED_TRACE(s.name);
    EXPECT_NE(find_embedded_picture(s.name), nullptr);
    const Bitmap& b = res.picture(s.name);
    EXPECT_EQ(b.width, s.width);
    EXPECT_EQ(b.height, s.height);
  }
}

bool in_tag_box(int x, int y) {
  return x >= 192 && x <= 216 && y >= 6 && y <= 16;
}

TEST(ArtworkTest, StripsAreDottedLineAndTagOnTransparency) {
  struct Case {
    const char* name;
    std::function<bool(int r, int g, int b)> letter;
  };
  const Case cases[] = {
      {"strip_cp", [](int r, int g, int b) { return r > 200 && g > 100 && g < 200 && b < 80; }},
      {"strip_hp", [](int r, int g, int b) { return r > 200 && g < 90 && b < 120; }},
      {"strip_mp", [](int r, int g, int b) { return b > 200 && r < 100 && g < b; }},
  };
  Resources res;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap& b = res.picture(c.name);
    ASSERT_EQ(b.width, 236);
    ASSERT_EQ(b.height, 24);
    int letter_pixels = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const Argb p = b.at(x, y);
        const bool on_line = y == 11 && x >= 5 && x <= 187;
        if (on_line || in_tag_box(x, y)) {
          ASSERT_EQ(alpha(p), 255) << x << "," << y;
        } else {
          ASSERT_EQ(alpha(p), 0) << x << "," << y;
        }
        const Color col = color_of_argb(p);
        if (in_tag_box(x, y) && c.letter(red_of(col), green_of(col), blue_of(col))) {
          ++letter_pixels;
        }
      }
    }
    for (int x = 5; x <= 187; ++x) {
      const Color col = color_of_argb(b.at(x, 11));
      EXPECT_TRUE(col == rgb(43, 43, 43) || col == rgb(0, 0, 0)) << x;
      if (x > 5) {
        EXPECT_NE(col, color_of_argb(b.at(x - 1, 11))) << x;
      }
    }
    // The sample point's row: transparent wherever the marker can put it.
    for (int x = 27; x <= 177; ++x) EXPECT_EQ(alpha(b.at(x, 10)), 0) << x;
    EXPECT_GE(letter_pixels, 20);
  }
}

TEST(ArtworkTest, MarkerIsOneBlackLine) {
  Resources res;
  const Bitmap& b = res.picture("marker");
  ASSERT_EQ(b.width, 16);
  ASSERT_EQ(b.height, 12);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (x == 6 && y >= 1 && y <= 8) {
        EXPECT_EQ(b.at(x, y), opaque(rgb(0, 0, 0))) << x << "," << y;
      } else {
        EXPECT_EQ(alpha(b.at(x, y)), 0) << x << "," << y;
      }
    }
  }
}

TEST(ArtworkTest, BackdropsAreOpaque) {
  Resources res;
  for (const char* name : {"fon", "logo", "notice_saved", "notice_loaded", "sheet"}) {
    SCOPED_TRACE(name);
    const Bitmap& b = res.picture(name);
    ASSERT_FALSE(b.empty());
    int transparent = 0;
    for (Argb p : b.pixels) transparent += alpha(p) != 255;
    EXPECT_EQ(transparent, 0);
  }
}

TEST(ArtworkTest, CloseAndTrianglesAreAtMostEightyPercentOpaque) {
  Resources res;
  for (const char* name : {"close", "hide_bars", "show_bars"}) {
    SCOPED_TRACE(name);
    const Bitmap& b = res.picture(name);
    int most = 0;
    for (Argb p : b.pixels) most = std::max(most, alpha(p));
    EXPECT_LE(most, 204);
    EXPECT_GE(most, 180);  // drawn, not blank
  }
}

TEST(ArtworkTest, BackgroundBandAndRowColours) {
  Resources res;
  const Bitmap& b = res.picture("fon");
  ASSERT_EQ(b.width, 202);
  EXPECT_EQ(color_of_argb(b.at(100, 0)), rgb(8, 8, 8));
  EXPECT_EQ(color_of_argb(b.at(100, 8)), rgb(23, 23, 23));
  for (int y = 1; y <= 8; ++y) {
    EXPECT_GE(red_of(color_of_argb(b.at(100, y))), red_of(color_of_argb(b.at(100, y - 1))));
  }
  EXPECT_GT(red_of(color_of_argb(b.at(100, 9))), 150);

  struct Row {
    Color colour;
    int top;
    int bottom;
  };
  const Row rows[] = {
      {rgb(255, 146, 16), 15, 26}, {rgb(255, 16, 55), 32, 42}, {rgb(9, 133, 237), 48, 58}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.top);
    int hits = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = 24; x < 77; ++x) hits += color_of_argb(b.at(x, y)) == r.colour;
    }
    EXPECT_GE(hits, 20);
  }
}

}  // namespace
}  // namespace bk
