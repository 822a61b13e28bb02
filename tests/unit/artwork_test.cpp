// The embedded artwork: every picture present at its size (1x and the high-DPI
// set), and the pixel rules the windows rely on (colour-keyed strips, translucent
// close picture, opaque backdrops).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/bmp.h"
#include "resources/picture_list.h"
#include "resources/resources.h"
#include "unit/picture_files.h"

namespace bk {
namespace {

// Shorthand for alpha_of_argb, so the pixel checks below read as alpha(p) compared with 0 or 255.
int alpha(Argb p) {
  return alpha_of_argb(p);
}

// Checks two layers for each entry of kPictures: the raw embedded lookup at scale 1, and the
// Resources path that unpacks it. A picture that is present but drawn at the wrong size still
// fails.
TEST(ArtworkTest, EveryPictureIsEmbeddedAtItsSize) {
  Resources res;
  for (const PictureSpec& s : kPictures) {
    SCOPED_TRACE(s.name);
    EXPECT_NE(find_embedded_picture(s.name, 1), nullptr);
    const Bitmap& b = res.picture(s.name);
    EXPECT_EQ(b.width, s.width);
    EXPECT_EQ(b.height, s.height);
  }
}

// A spec marked scaled must be embedded at its listed size times the scale, so 202 wide gives 404
// at 2x. An unscaled spec must have no embedded file above 1x. Scale 1 never takes the nullptr
// branch, so every picture must exist there.
TEST(ArtworkTest, EachScaledPictureIsEmbeddedAtExactlyThatManyTimesItsSize) {
  Resources res;
  for (int scale : kPictureScales) {
    for (const PictureSpec& s : kPictures) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(scale) + "x");
      const EmbeddedFile* f = find_embedded_picture(s.name, scale);
      if (scale > 1 && !s.scaled) {
        EXPECT_EQ(f, nullptr);
        continue;
      }
      ASSERT_NE(f, nullptr);
      // ASSERT rather than EXPECT, because the size checks below dereference b.
      const std::optional<Bitmap> b = decode_embedded(*f);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->width, s.width * scale);
      EXPECT_EQ(b->height, s.height * scale);
    }
  }
}

// The 1x folder must hold exactly the names in kPictures, and each folder above 1x exactly those
// marked scaled. A stray file or a missing file in either direction fails.
TEST(ArtworkTest, TheScaledSetsListTheSameNamesAsTheOneXSet) {
  std::set<std::string> one_x;
  std::set<std::string> scaled;
  for (const PictureSpec& s : kPictures) {
    one_x.insert(s.name);
    if (s.scaled) scaled.insert(s.name);
  }
  EXPECT_EQ(picture_files("", 1), one_x);
  for (int scale : kPictureScales) {
    if (scale > 1) {
      EXPECT_EQ(picture_files("", scale), scaled) << scale << "x";
    }
  }
  // What stays 1x: the strips and the marker lie on the game's pixels.
  EXPECT_EQ(one_x.size() - scaled.size(), 5u);
  // The count of five above and this list of names must agree, so adding another unscaled picture
  // means changing both.
  for (const char* name : {"strip_cp", "strip_hp", "strip_mp", "marker", "tray"}) {
    EXPECT_FALSE(scaled.count(name)) << name;
  }
}

// Compares each embedded picture with the .bmp read from picture_dir for the same set and scale.
// Equal widths and equal whole pixel vectors together also pin the height.
TEST(ArtworkTest, EmbeddedPicturesUnpackToTheFilesInTheRepository) {
  // The common set, and the English one embedded as "en/NAME".
  for (const std::string set : {"", "en/"}) {
    for (int scale : kPictureScales) {
      for (const std::string& name : picture_files(set, scale)) {
        SCOPED_TRACE(set + name + " at " + std::to_string(scale) + "x");
        const std::optional<Bitmap> file = read_bmp_file(picture_dir(set, scale) + name + ".bmp");
        const EmbeddedFile* f = find_embedded_picture(set + name, scale);
        ASSERT_TRUE(file);
        ASSERT_NE(f, nullptr);
        const std::optional<Bitmap> embedded = decode_embedded(*f);
        ASSERT_TRUE(embedded);
        EXPECT_EQ(embedded->width, file->width);
        EXPECT_TRUE(embedded->pixels == file->pixels);
      }
    }
  }
}

// scale_of picks the largest set not above the scale asked, within what the picture has. fon asked
// at 3 gets 2, and strip_cp asked at 2 gets 1 because it is unscaled. A scale below 1 (close at 0)
// and an unknown name (no_such) both get 1.
TEST(ArtworkTest, AFormGetsTheLargestSetNotAboveItsScale) {
  struct Case {
    const char* name;
    int scale;
    int got;  // the scale of the picture returned
  };
  const Case cases[] = {
      {"fon", 1, 1},    {"fon", 2, 2},  {"fon", 3, 2},    {"sheet", 2, 2}, {"strip_cp", 2, 1},
      {"marker", 2, 1}, {"tray", 2, 1}, {"cp2000", 2, 2}, {"close", 0, 1}, {"no_such", 2, 1},
  };
  Resources res;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
    EXPECT_EQ(Resources::scale_of(c.name, c.scale), c.got);
    // No spec exists for no_such, so only its resolved scale is checked, not its size, though
    // res.picture is still asked for it.
    const PictureSpec* size = find_picture_spec(c.name);
    const Bitmap& b = res.picture(c.name, c.scale);
    if (size != nullptr) {
      EXPECT_EQ(b.width, size->width * c.got);
      EXPECT_EQ(b.height, size->height * c.got);
    }
  }
}

// Resources unpacks lazily and keeps each resolved scale apart: asking for fon at 1x loads only
// the 1x entry, and 2x loads only when asked for. The widths 202 and 404 are the 1x size and its
// double.
TEST(ArtworkTest, PicturesAreUnpackedOnFirstUseAtTheirOwnScale) {
  Resources res;
  EXPECT_FALSE(res.loaded("fon"));
  EXPECT_FALSE(res.loaded("fon", 2));
  EXPECT_EQ(res.picture("fon").width, 202);
  EXPECT_TRUE(res.loaded("fon"));
  EXPECT_FALSE(res.loaded("fon", 2)) << "a 1x form never unpacks the 2x set";
  EXPECT_EQ(res.picture("fon", 2).width, 404);
  EXPECT_TRUE(res.loaded("fon", 2));
  // A 1x-only picture asked for at 2x is the 1x one, unpacked once.
  EXPECT_EQ(&res.picture("strip_hp", 2), &res.picture("strip_hp"));
}

// The tag area of a strip is columns 192 to 216 and rows 6 to 16 inclusive, all fully opaque. It
// lies right of the dotted line, which ends at column 187.
bool in_tag_box(int x, int y) {
  return x >= 192 && x <= 216 && y >= 6 && y <= 16;
}

// Each strip is 236 by 24, and transparency lies in alpha alone. Row 11 from column 5 to 187 and
// the tag box have alpha 255; every other pixel has alpha 0. The line alternates between
// rgb(43,43,43) and black, and the tag must hold at least 20 pixels passing that strip's letter
// test.
TEST(ArtworkTest, StripsAreDottedLineAndTagOnTransparency) {
  struct Case {
    const char* name;
    // Tells whether a tag pixel's red, green and blue fall in that strip's letter colour. The
    // three ranges differ, so a strip carrying another strip's tag fails.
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
        // Letters are counted only inside the tag box, where every pixel is already required to be
        // opaque, so the colour read is the drawn one.
        if (in_tag_box(x, y) && c.letter(red_of(col), green_of(col), blue_of(col))) {
          ++letter_pixels;
        }
      }
    }
    // Each line pixel must differ from its left neighbour. With only two colours allowed, the line
    // must alternate, starting with either one at column 5.
    for (int x = 5; x <= 187; ++x) {
      const Color col = color_of_argb(b.at(x, 11));
      EXPECT_TRUE(col == rgb(43, 43, 43) || col == rgb(0, 0, 0)) << x;
      if (x > 5) {
        EXPECT_NE(col, color_of_argb(b.at(x - 1, 11))) << x;
      }
    }
    // The sample point's row: transparent wherever the marker can put it.
    for (int x = 27; x <= 177; ++x) EXPECT_EQ(alpha(b.at(x, 10)), 0) << x;
    // At least 20 letter-coloured pixels show that the tag holds drawn letters, not a plain fill
    // of another colour.
    EXPECT_GE(letter_pixels, 20);
  }
}

// The marker is 16 by 12, with one opaque black column at x 6 from row 1 to row 8 (eight pixels);
// every other pixel is fully transparent.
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

// Each language's pictures, the same rules.
constexpr Language kLanguages[] = {Language::kRu, Language::kEn};

// Used only in trace text; any language other than kEn is labelled (ru).
std::string in_language(Language l) {
  return l == Language::kEn ? " (en)" : " (ru)";
}

// Each language gets its own Resources, with the language set before any picture is asked for.
// Every backdrop at every scale must be non-empty, and the count of pixels below alpha 255 must be
// zero.
TEST(ArtworkTest, BackdropsAreOpaqueAtEveryScale) {
  for (Language l : kLanguages) {
    Resources res;
    res.set_language(l);
    for (int scale : kPictureScales) {
      for (const char* name : {"fon", "logo", "notice_saved", "notice_loaded", "sheet"}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x" + in_language(l));
        const Bitmap& b = res.picture(name, scale);
        ASSERT_FALSE(b.empty());
        int transparent = 0;
        for (Argb p : b.pixels) transparent += alpha(p) != 255;
        EXPECT_EQ(transparent, 0);
      }
    }
  }
}

// The largest alpha in each picture must lie between 180 and 204. 204 is 80 percent of 255, and
// the lower bound rules out a blank or nearly blank picture.
TEST(ArtworkTest, CloseAndTrianglesAreAtMostEightyPercentOpaqueAtEveryScale) {
  Resources res;
  for (int scale : kPictureScales) {
    for (const char* name : {"close", "hide_bars", "show_bars"}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x");
      const Bitmap& b = res.picture(name, scale);
      int most = 0;
      for (Argb p : b.pixels) most = std::max(most, alpha(p));
      EXPECT_LE(most, 204);
      EXPECT_GE(most, 180);  // drawn, not blank
    }
  }
}

// Samples fon in 1x coordinates multiplied by k, so at 2x the point (100, 8) is read from pixel
// (200, 16). Red may not fall from row 0 to row 8, row 0 and row 8 have fixed greys, and row 9
// must be bright (red above 150).
TEST(ArtworkTest, BackgroundBandAndRowColoursAtEveryScale) {
  Resources res;
  for (int k : kPictureScales) {
    SCOPED_TRACE(std::to_string(k) + "x");
    const Bitmap& b = res.picture("fon", k);
    ASSERT_EQ(b.width, 202 * k);
    auto at = [&](int x, int y) { return color_of_argb(b.at(x * k, y * k)); };
    EXPECT_EQ(at(100, 0), rgb(8, 8, 8));
    EXPECT_EQ(at(100, 8), rgb(23, 23, 23));
    for (int y = 1; y <= 8; ++y) {
      EXPECT_GE(red_of(at(100, y)), red_of(at(100, y - 1)));
    }
    EXPECT_GT(red_of(at(100, 9)), 150);

    struct Row {
      Color colour;
      int top;
      int bottom;
    };
    // Three rows of exact colours, each given by its 1x top and bottom rows inclusive. Each must
    // show at least 20 hits per 1x pixel area in columns 24 to 76, which is 20 times k squared.
    const Row rows[] = {
        {rgb(255, 146, 16), 15, 26}, {rgb(255, 16, 55), 32, 42}, {rgb(9, 133, 237), 48, 58}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.top);
      int hits = 0;
      // At scale k, 1x row r covers bitmap rows r*k to r*k+k-1. So for k 2 and bottom 26 the last
      // row scanned is 53.
      for (int y = r.top * k; y <= r.bottom * k + k - 1; ++y) {
        for (int x = 24 * k; x < 77 * k; ++x) hits += color_of_argb(b.at(x, y)) == r.colour;
      }
      EXPECT_GE(hits, 20 * k * k);
    }
  }
}

// The first column holding a fully opaque pixel (the letters; shadows are softer).
int first_opaque_column(const Bitmap& b) {
  // Columns are the outer loop and rows the inner, so the first hit is the leftmost opaque column.
  // A picture with no opaque pixel yields its width.
  for (int x = 0; x < b.width; ++x) {
    for (int y = 0; y < b.height; ++y) {
      if (alpha(b.at(x, y)) == 255) return x;
    }
  }
  return b.width;
}

// The label's place on the panel plus its first opaque column must equal 133. With left 132 the
// letters start at column 1; with 131 they start at column 2. This holds for both languages and
// all fifteen names such as cp2000.
TEST(ArtworkTest, EveryPeriodLabelBeginsAtOneColumnClearOfTheSwatchBrackets) {
  // The pictures' places on the panel; the brackets end at column 128.
  struct Row {
    const char* prefix;
    int left[5];  // for 200, 300, 1000, 2000, 5000 ms
  };
  const Row rows[] = {{"cp", {132, 132, 132, 131, 131}},
                      {"hp", {132, 132, 132, 132, 132}},
                      {"mp", {131, 131, 131, 131, 131}}};
  // periods[i] pairs with left[i] in each row, giving names from cp200 to mp5000.
  const int periods[] = {200, 300, 1000, 2000, 5000};
  for (Language l : kLanguages) {
    Resources res;
    res.set_language(l);
    for (const Row& row : rows) {
      for (int i = 0; i < 5; ++i) {
        const std::string name = row.prefix + std::to_string(periods[i]);
        SCOPED_TRACE(name + in_language(l));
        const Bitmap& b = res.picture(name);
        EXPECT_EQ(row.left[i] + first_opaque_column(b), 133);
        // The long labels still end inside their picture: at its last column at
        // most the faint tail of the soft shadow.
        for (int y = 0; y < b.height; ++y) EXPECT_LT(alpha(b.at(b.width - 1, y)), 32) << y;
      }
    }
  }
}

// Finds the bounding box of pixels that pass the word's colour test and requires it inside the
// span. If no pixel passes, left stays at the width and right at -1, so the width check (90
// columns for Russian, 50 for English) fails.
TEST(ArtworkTest, NoticeWordsStayInsideTheirSpan) {
  // The word (and its shadow) within columns 27..134 and rows 23..41, plus the
  // shadow's two pixels; the field elsewhere.
  struct Case {
    const char* name;
    std::function<bool(Color)> letter;
  };
  const Case cases[] = {
      {"notice_saved",
       [](Color c) { return red_of(c) > 150 && green_of(c) > 150 && blue_of(c) < 80; }},
      {"notice_loaded",
       [](Color c) { return green_of(c) > 150 && red_of(c) < 120 && blue_of(c) < 80; }},
  };
  for (Language l : kLanguages) {
    Resources res;
    res.set_language(l);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + in_language(l));
      const Bitmap& b = res.picture(c.name);
      int left = b.width, right = -1, top = b.height, bottom = -1;
      for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
          if (!c.letter(color_of_argb(b.at(x, y)))) continue;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      EXPECT_GE(left, 27);
      EXPECT_LE(right, 134);
      EXPECT_GE(top, 23);
      EXPECT_LE(bottom, 41);
      EXPECT_GE(right - left, l == Language::kRu ? 90 : 50) << "the word spans most of the notice";
    }
  }
}

// Pixels with alpha of at least 64 count as ink and must lie in rows 5 to 14 and columns 2 to 71.
// That is inside the bar's rows 3 to 16 and short of column 76. At least 100 such pixels are
// needed, so an empty picture cannot pass.
TEST(ArtworkTest, CreditTextKeepsClearOfTheLogoBarsRim) {
  // The label lies at panel (112, 64); the bar's rows 67..80 are rows 3..16 here
  // and its rounded right end begins at column 76.
  Resources res;
  const Bitmap& b = res.picture("credit");
  int inked = 0;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      // Alpha below 64 is taken as faint shadow, which may reach outside the box.
      if (alpha(b.at(x, y)) < 64) continue;
      ++inked;
      EXPECT_TRUE(y >= 5 && y <= 14 && x >= 2 && x <= 71) << x << "," << y;
    }
  }
  EXPECT_GE(inked, 100);
}

}  // namespace
}  // namespace bk
