// The program's pictures, embedded in the executable at build time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "resources/language.h"

namespace bk {

// Every picture by name, with its size at 1x (resources/picture_list.h lists them):
//   fon, logo 202x87; progress 21x18; credit 78x18 (the credit label's text)
//   cp200 cp300 cp1000 cp2000 cp5000, hp..., mp... 51x15 (period selectors)
//   switch_off, switch_on 18x18
//   help, help_hot, paused, active, link, link_hot 71x19 (bottom strip)
//   close 16x16; hide_bars, show_bars 15x10
//   strip_cp, strip_hp, strip_mp 236x24; marker 16x12
//   notice_saved, notice_loaded 162x60
//   sheet 814x499; site, vk, author 109x35 (info window links)
//   tray 48x48
// A name with no embedded file gets a plain stand-in of the right size.
//
// High-DPI sets: every picture except the bar strips, the marker and the tray
// icon is also drawn at 2x, exactly twice as wide and high, with the same
// layout (not magnified: its lines and letters are drawn at that size). A form
// composed at scale N asks picture(name, N) and gets the largest set not above
// N: the 2x picture for N >= 2 where one exists, else the 1x one. scale_of()
// says which it got, so the form places a 1x picture (the strips, or any
// picture at a scale below 2) as it would at 1x. Each picture is unpacked on
// its first request at that scale, so a 1x desktop never unpacks a 2x picture;
// it then stays, at the same address, as long as the Resources.
//
// Languages: a picture with words (kWordedPictures) is taken from the chosen
// language's set where it has one; Russian, the default, is the common set.
// The language is chosen once, before the first picture is asked for.
class Resources {
 public:
  void set_language(Language language) { language_ = language; }
  Language language() const { return language_; }

  // The 1x picture.
  const Bitmap& picture(std::string_view name) { return picture(name, 1); }
  // The picture for a form of scale `scale` (1, 2, ...): see above.
  const Bitmap& picture(std::string_view name, int scale);
  // The scale of the picture that picture(name, scale) returns: 1 or 2.
  static int scale_of(std::string_view name, int scale);
  // Whether a picture has been unpacked yet at that scale.
  bool loaded(std::string_view name, int scale = 1) const;

 private:
  // The embedded name that stands for `name` at scale `scale` in this language.
  std::string embedded_name(std::string_view name, int scale) const;

  Language language_ = Language::kRu;
  // Unpacked pictures, by scale and embedded name.
  std::map<int, std::map<std::string, Bitmap, std::less<>>> cache_;
};

// An embedded file: a BMP, DEFLATE-compressed.
struct EmbeddedFile {
  const char* name;
  int scale;
  const unsigned char* data;
  unsigned long packed_size;
  unsigned long size;  // of the BMP
};
// The embedded picture of that name at that scale, or nullptr.
const EmbeddedFile* find_embedded_picture(std::string_view name, int scale);
// Unpacks and decodes an embedded file; nullopt when it is damaged.
std::optional<Bitmap> decode_embedded(const EmbeddedFile& file);

// The stand-in for a picture without an embedded file (also used by tests).
Bitmap placeholder_picture(std::string_view name);

}  // namespace bk
