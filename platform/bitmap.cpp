#include "platform/bitmap.h"

#include <algorithm>

namespace bk {

void draw_bitmap(Bitmap& dst, const Bitmap& src, int x, int y) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width);
  const int y1 = std::min(dst.height, y + src.height);
  for (int dy = y0; dy < y1; ++dy) {
    for (int dx = x0; dx < x1; ++dx) {
      Argb& d = dst.at(dx, dy);
      d = blend_over(d, src.at(dx - x, dy - y));
    }
  }
}

void fill_rect(Bitmap& dst, int x, int y, int w, int h, Argb colour) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + w);
  const int y1 = std::min(dst.height, y + h);
  for (int dy = y0; dy < y1; ++dy) {
    for (int dx = x0; dx < x1; ++dx) dst.at(dx, dy) = colour;
  }
}

}  // namespace bk
