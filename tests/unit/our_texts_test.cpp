// Our own messages in each language; the system's texts in neither.
#include "resources/our_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bk {
namespace {

TEST(OurTexts, EachOfOursHasItsOwnRussianAndStaysEnglishInEnglish) {
  std::set<std::string> russian;
  for (const OurText& t : our_texts()) {
    SCOPED_TRACE(t.english);
    EXPECT_EQ(our_text(t.english, Language::kEn), t.english);
    const std::string ru = our_text(t.english, Language::kRu);
    EXPECT_EQ(ru, t.russian);
    EXPECT_NE(ru, t.english);
    // The error box's full stop then falls alike in both.
    EXPECT_EQ(ru.back() == '.', std::string(t.english).back() == '.');
    EXPECT_TRUE(russian.insert(ru).second) << "two messages, one Russian text";
  }
}

TEST(OurTexts, AMessageWithAPathKeepsItsPathInEveryLanguage) {
  const std::string path = "/home/a b/.config/barkeep/config.ini";
  const std::string en = with_path(kNoProfileText, path);
  EXPECT_EQ(our_text(en, Language::kEn), en);
  EXPECT_EQ(our_text(en, Language::kRu), with_path(our_text(kNoProfileText, Language::kRu), path));
  EXPECT_NE(our_text(en, Language::kRu).find(path), std::string::npos);
  // Only the whole message: a cut one is no longer ours.
  EXPECT_EQ(our_text(en.substr(1), Language::kRu), en.substr(1));
}

TEST(OurTexts, TheSystemsOwnTextsPassThroughInEveryLanguage) {
  const char* const system[] = {"Unable to write to C:\\Games\\Barkeep\\config.ini",
                                "No MCI device open", "Unknown error code", "",
                                // Ours, but not whole: only a whole message is one of ours.
                                "Start Barkeep as administrator too."};
  for (const char* text : system) {
    for (Language l : {Language::kRu, Language::kEn}) EXPECT_EQ(our_text(text, l), text);
  }
}

}  // namespace
}  // namespace bk
