// 32-bit pictures shared by the core and every backend.
#pragma once

#include <cstdint>
#include <vector>

namespace bk {

// Colour value as a screen pixel read returns it: red in the lowest byte,
// green in the second, blue in the third, zero in the top byte.
using Color = std::uint32_t;
// <windows.h> defines the same value as a macro.
#ifndef CLR_INVALID
inline constexpr Color CLR_INVALID = 0xFFFFFFFFu;
#endif

constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>(r & 0xFF) | (static_cast<Color>(g & 0xFF) << 8) |
         (static_cast<Color>(b & 0xFF) << 16);
}
constexpr int red_of(Color c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int green_of(Color c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue_of(Color c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr Color kMaroon = rgb(128, 0, 0);

// One pixel of a picture: straight (not premultiplied) alpha, packed as
// 0xAARRGGBB, which is also the byte order B, G, R, A in memory on every
// target we build for (little endian), as in a 32-bit BMP.
using Argb = std::uint32_t;

constexpr Argb argb(int a, int r, int g, int b) {
  return (static_cast<Argb>(a & 0xFF) << 24) | (static_cast<Argb>(r & 0xFF) << 16) |
         (static_cast<Argb>(g & 0xFF) << 8) | static_cast<Argb>(b & 0xFF);
}
constexpr int alpha_of_argb(Argb p) {
  return static_cast<int>(p >> 24);
}
constexpr Color color_of_argb(Argb p) {
  return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}
constexpr Argb opaque(Color c) {
  return argb(255, red_of(c), green_of(c), blue_of(c));
}

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Argb> pixels;  // row-major, top row first

  Bitmap() = default;
  Bitmap(int w, int h, Argb fill = 0)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Argb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Argb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Blends `src` over the opaque destination pixel `dst` (straight alpha).
constexpr Argb blend_over(Argb dst, Argb src) {
  const int a = alpha_of_argb(src);
  if (a == 255) return src | 0xFF000000u;
  if (a == 0) return dst;
  auto mix = [a](int d, int s) { return (s * a + d * (255 - a) + 127) / 255; };
  return argb(255, mix((dst >> 16) & 0xFF, (src >> 16) & 0xFF),
              mix((dst >> 8) & 0xFF, (src >> 8) & 0xFF), mix(dst & 0xFF, src & 0xFF));
}

// Draws `src` at (x, y) of `dst`, blending every pixel; clipped to `dst`.
void draw_bitmap(Bitmap& dst, const Bitmap& src, int x, int y);
// Draws `src` magnified `factor` times (each pixel a factor x factor block) at
// (x, y) of `dst`, blending; clipped to `dst`. A factor of 1 is draw_bitmap.
void draw_bitmap_scaled(Bitmap& dst, const Bitmap& src, int x, int y, int factor);
// Fills a rectangle with an opaque colour; clipped to `dst`.
void fill_rect(Bitmap& dst, int x, int y, int w, int h, Argb colour);

}  // namespace bk
