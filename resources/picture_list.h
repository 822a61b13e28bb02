// Every picture the program loads, with the size its control takes: one
// list for the program, the artwork generator and the tests.
#pragma once

#include <string_view>

namespace bk {

struct PictureSpec {
  const char* name;
  int width;  // at 1x
  int height;
  // Also drawn at every larger scale of kPictureScales. The bar strips and the
  // marker are not: they lie 1:1 on the game's own pixels; nor is the tray icon.
  bool scaled = true;
};

// The scales pictures are drawn at: every picture at 1x, and the scaled ones at
// each larger scale too, as a picture of exactly that many times the size.
inline constexpr int kPictureScales[] = {1, 2};

inline constexpr PictureSpec kPictures[] = {
    {"fon", 202, 87},
    {"logo", 202, 87},
    {"progress", 21, 18},
    {"credit", 78, 18},
    {"cp200", 51, 15},
    {"cp300", 51, 15},
    {"cp1000", 51, 15},
    {"cp2000", 51, 15},
    {"cp5000", 51, 15},
    {"hp200", 51, 15},
    {"hp300", 51, 15},
    {"hp1000", 51, 15},
    {"hp2000", 51, 15},
    {"hp5000", 51, 15},
    {"mp200", 51, 15},
    {"mp300", 51, 15},
    {"mp1000", 51, 15},
    {"mp2000", 51, 15},
    {"mp5000", 51, 15},
    {"switch_off", 18, 18},
    {"switch_on", 18, 18},
    {"help", 71, 19},
    {"help_hot", 71, 19},
    {"paused", 71, 19},
    {"active", 71, 19},
    {"link", 71, 19},
    {"link_hot", 71, 19},
    {"close", 16, 16},
    {"hide_bars", 15, 10},
    {"show_bars", 15, 10},
    {"strip_cp", 236, 24, false},
    {"strip_hp", 236, 24, false},
    {"strip_mp", 236, 24, false},
    {"marker", 16, 12, false},
    {"notice_saved", 162, 60},
    {"notice_loaded", 162, 60},
    {"notice_empty_cp", 236, 60},
    {"notice_empty_hp", 236, 60},
    {"notice_empty_mp", 236, 60},
    {"sheet", 814, 499},
    {"site", 109, 35},
    {"vk", 109, 35},
    {"author", 109, 35},
    {"tray", 48, 48, false},
};

// The pictures that carry words: each comes in every language, drawn at the
// same sizes and scales as the listed picture of its name. The English set
// lies in pictures/en/ (and en/2x/).
// clang-format off
inline constexpr const char* kWordedPictures[] = {
    "logo",
    "cp200", "cp300", "cp1000", "cp2000", "cp5000",
    "hp200", "hp300", "hp1000", "hp2000", "hp5000",
    "mp200", "mp300", "mp1000", "mp2000", "mp5000",
    "help", "help_hot", "paused", "active", "link", "link_hot",
    "notice_saved",
    "notice_loaded",
    "notice_empty_cp", "notice_empty_hp", "notice_empty_mp",
    "sheet", "site", "vk", "author",
};
// clang-format on

constexpr bool worded_picture(std::string_view name) {
  for (const char* w : kWordedPictures) {
    if (name == w) return true;
  }
  return false;
}

constexpr const PictureSpec* find_picture_spec(std::string_view name) {
  for (const PictureSpec& p : kPictures) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

}  // namespace bk
