// The program's pictures, embedded in the executable at build time.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace bk {

// Every picture by name, with its size:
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
class Resources {
 public:
  const Bitmap& picture(std::string_view name);
  // Whether a picture has been decoded yet.
  bool loaded(std::string_view name) const { return cache_.find(name) != cache_.end(); }

 private:
  std::map<std::string, Bitmap, std::less<>> cache_;
};

// The embedded file of a picture, or an empty span.
struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  unsigned long size;
};
const EmbeddedFile* find_embedded_picture(std::string_view name);

// The stand-in for a picture without an embedded file (also used by tests).
Bitmap placeholder_picture(std::string_view name);

}  // namespace bk
