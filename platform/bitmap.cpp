/*
 * Draws into a Bitmap: copies with blending, magnified copies and opaque fills. Each operation
 * clips its rectangle to the destination in 64-bit arithmetic, so positions near the int limits
 * cannot overflow, and then visits only the pixels inside.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstdint>

namespace bk {

void draw_bitmap(Bitmap& dst, const Bitmap& src, int x, int y) {
  // 64-bit bounds: a control may stand anywhere a profile put it.
  const std::int64_t x0 = std::max<std::int64_t>(0, x);
  const std::int64_t y0 = std::max<std::int64_t>(0, y);
  // Clipping example: dst width 100, x 90 and src width 20 give x1 100, so 10 columns are drawn; a
  // negative x starts at column 0 and reads source column dx - x.
  const std::int64_t x1 = std::min<std::int64_t>(dst.width, std::int64_t{x} + src.width);
  const std::int64_t y1 = std::min<std::int64_t>(dst.height, std::int64_t{y} + src.height);
  for (auto dy = y0; dy < y1; ++dy) {
    for (auto dx = x0; dx < x1; ++dx) {
      Argb& d = dst.at(static_cast<int>(dx), static_cast<int>(dy));
      d = blend_over(d, src.at(static_cast<int>(dx - x), static_cast<int>(dy - y)));
    }
  }
}

void draw_bitmap_scaled(Bitmap& dst, const Bitmap& src, int x, int y, int factor) {
  if (factor <= 1) {
    draw_bitmap(dst, src, x, y);
    return;
  }
  const std::int64_t f = factor;
  const std::int64_t x0 = std::max<std::int64_t>(0, x);
  const std::int64_t y0 = std::max<std::int64_t>(0, y);
  const std::int64_t x1 = std::min<std::int64_t>(dst.width, std::int64_t{x} + src.width * f);
  const std::int64_t y1 = std::min<std::int64_t>(dst.height, std::int64_t{y} + src.height * f);
  for (auto dy = y0; dy < y1; ++dy) {
    // dy never falls below y, so the division is never negative: with factor 3, dy - y = 7 reads
    // source row 2.
    const int sy = static_cast<int>((dy - y) / f);
    for (auto dx = x0; dx < x1; ++dx) {
      Argb& d = dst.at(static_cast<int>(dx), static_cast<int>(dy));
      d = blend_over(d, src.at(static_cast<int>((dx - x) / f), sy));
    }
  }
}

// Overwrites pixels without blending; a w or h of 0 or less leaves x1 <= x0 or y1 <= y0, so
// nothing is drawn.
void fill_rect(Bitmap& dst, int x, int y, int w, int h, Argb colour) {
  const std::int64_t x0 = std::max<std::int64_t>(0, x);
  const std::int64_t y0 = std::max<std::int64_t>(0, y);
  const std::int64_t x1 = std::min<std::int64_t>(dst.width, std::int64_t{x} + w);
  const std::int64_t y1 = std::min<std::int64_t>(dst.height, std::int64_t{y} + h);
  for (auto dy = y0; dy < y1; ++dy) {
    for (auto dx = x0; dx < x1; ++dx) dst.at(static_cast<int>(dx), static_cast<int>(dy)) = colour;
  }
}

}  // namespace bk
