// Plain stand-ins, used for any picture that has no embedded file. The strip
// and the marker follow the exact pixel rules of the real artwork, so the
// sample point always sees through them.
#include <string>

#include "resources/picture_list.h"
#include "resources/resources.h"

namespace bk {
namespace {

Color tag_colour(std::string_view n) {
  if (n.ends_with("cp")) return rgb(255, 146, 16);
  if (n.ends_with("hp")) return rgb(255, 16, 55);
  return rgb(9, 133, 237);
}

}  // namespace

Bitmap placeholder_picture(std::string_view n) {
  const PictureSpec* entry = find_picture_spec(n);
  struct {
    int w, h;
  } s = {entry ? entry->width : 1, entry ? entry->height : 1};
  if (n.starts_with("strip_")) {
    Bitmap b(s.w, s.h, 0);
    for (int x = 5; x <= 187; ++x) b.at(x, 11) = opaque(x % 2 ? rgb(0, 0, 0) : rgb(43, 43, 43));
    fill_rect(b, 192, 6, 25, 11, opaque(rgb(43, 43, 43)));
    fill_rect(b, 196, 9, 17, 5, opaque(tag_colour(n)));
    return b;
  }
  if (n == "marker") {
    Bitmap b(s.w, s.h, 0);
    for (int y = 1; y <= 8; ++y) b.at(6, y) = opaque(rgb(0, 0, 0));
    return b;
  }
  Argb fill = opaque(rgb(40, 40, 40));
  if (n == "close" || n == "hide_bars") fill = argb(204, 200, 200, 200);
  if (n == "show_bars") fill = argb(204, 255, 146, 16);
  if (n == "switch_on") fill = opaque(rgb(230, 230, 230));
  if (n == "help_hot" || n == "link_hot" || n == "active") fill = opaque(rgb(255, 200, 40));
  if (n == "help" || n == "link" || n == "paused") fill = opaque(rgb(230, 130, 20));
  if (n == "progress") fill = opaque(rgb(255, 160, 0));
  if (n == "credit") fill = 0;
  if (n.size() >= 5 && n[2] >= '0' && n[2] <= '9') fill = opaque(tag_colour(n.substr(0, 2)));
  return Bitmap(s.w, s.h, fill);
}

}  // namespace bk
