// The English pictures: every picture with words drawn again in English, at
// every scale of its Russian twin and at the same size, embedded under "en/",
// and taken in place of the Russian one when English is chosen. (That the
// embedded ones are the files: artwork_test.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/picture_list.h"
#include "resources/resources.h"
#include "unit/picture_files.h"

namespace bk {
namespace {

std::optional<Bitmap> unpacked(const std::string& name, int scale) {
  const EmbeddedFile* f = find_embedded_picture(name, scale);
  if (f == nullptr) return std::nullopt;
  return decode_embedded(*f);
}

TEST(EnglishArtwork, EveryPictureWithWordsHasAnEnglishTwinAtEachOfItsScales) {
  for (int scale : kPictureScales) {
    std::set<std::string> expected;
    for (const char* name : kWordedPictures) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x");
      const PictureSpec* listed = find_picture_spec(name);
      ASSERT_NE(listed, nullptr) << "a picture with words that the program never shows";
      if (scale > 1 && !listed->scaled) continue;
      expected.insert(name);
      const std::optional<Bitmap> russian = unpacked(name, scale);
      const std::optional<Bitmap> english = unpacked(std::string("en/") + name, scale);
      ASSERT_TRUE(russian);
      ASSERT_TRUE(english);
      EXPECT_EQ(english->width, russian->width);
      EXPECT_EQ(english->height, russian->height);
      EXPECT_EQ(english->width, listed->width * scale);
      // Drawn with other words, not copied.
      EXPECT_FALSE(english->pixels == russian->pixels);
    }
    // The folder holds those pictures and nothing else.
    EXPECT_EQ(picture_files("en/", scale), expected) << scale << "x";
  }
}

TEST(EnglishArtwork, TheChosenLanguageGivesItsOwnPicturesWithWordsAndTheCommonOthers) {
  struct Case {
    const char* name;
    int scale;
    bool worded;
  };
  const Case cases[] = {
      {"help", 1, true},   {"help", 2, true},         {"sheet", 2, true},
      {"cp5000", 1, true}, {"notice_saved", 1, true}, {"fon", 1, false},
      {"fon", 2, false},   {"strip_cp", 2, false},    {"switch_on", 1, false},
  };
  Resources english;
  english.set_language(Language::kEn);
  Resources russian;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
    const int s = Resources::scale_of(c.name, c.scale);
    const std::optional<Bitmap> common = unpacked(c.name, s);
    const std::optional<Bitmap> own = unpacked(std::string("en/") + c.name, s);
    ASSERT_TRUE(common);
    EXPECT_TRUE(russian.picture(c.name, c.scale).pixels == common->pixels);
    EXPECT_EQ(own.has_value(), c.worded);
    EXPECT_TRUE(english.picture(c.name, c.scale).pixels == (c.worded ? own : common)->pixels);
    EXPECT_TRUE(english.loaded(c.name, c.scale));
  }
  // A Russian picture already unpacked is not what an English form is given.
  EXPECT_FALSE(russian.picture("paused").pixels == english.picture("paused").pixels);
}

}  // namespace
}  // namespace bk
