// The end-to-end tests' eyes on the X screen: one small program where a look
// through ImageMagick started a dozen libraries.
//   screen_grab save X Y W H FILE   the root window's pixels there, as a PPM
//   screen_grab same X Y W H FILE   exit 0 if they equal FILE's (a PPM), else 1
//   screen_grab pixel X Y           the pixel's colour as #RRGGBB
// Exit 2: bad arguments, no display, or a rectangle off the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The position and width of a colour mask's bits.
struct Channel {
  int shift = 0;
  int bits = 0;
};

Channel channel_of(unsigned long mask) {
  Channel c;
  if (mask == 0) return c;
  while (!(mask & 1ul)) {
    mask >>= 1;
    ++c.shift;
  }
  while (mask & 1ul) {
    mask >>= 1;
    ++c.bits;
  }
  return c;
}

unsigned char level(unsigned long pixel, Channel c) {
  if (c.bits == 0) return 0;
  const unsigned long max = (1ul << c.bits) - 1;
  return static_cast<unsigned char>(((pixel >> c.shift) & max) * 255 / max);
}

// The rectangle's pixels as RGB bytes, row by row; empty where it cannot be read.
std::vector<unsigned char> grab(int x, int y, int w, int h) {
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return {};
  std::vector<unsigned char> rgb;
  XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image != nullptr) {
    const Channel r = channel_of(image->red_mask);
    const Channel g = channel_of(image->green_mask);
    const Channel b = channel_of(image->blue_mask);
    rgb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const unsigned long p = XGetPixel(image, col, row);
        rgb.push_back(level(p, r));
        rgb.push_back(level(p, g));
        rgb.push_back(level(p, b));
      }
    }
    XDestroyImage(image);
  }
  XSetErrorHandler(old);
  XCloseDisplay(dpy);
  return rgb;
}

std::string ppm(int w, int h, const std::vector<unsigned char>& rgb) {
  std::string out = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  out.append(rgb.begin(), rgb.end());
  return out;
}

// The RGB bytes of a binary PPM of W x H with 255 levels (ours, or one
// ImageMagick wrote); empty for anything else.
std::vector<unsigned char> read_ppm(const char* path, int w, int h) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int fw = 0;
  int fh = 0;
  int max = 0;
  if (!(in >> magic >> fw >> fh >> max) || magic != "P6" || fw != w || fh != h || max != 255)
    return {};
  in.get();  // the one whitespace before the pixels
  std::vector<unsigned char> rgb{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
  if (rgb.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) return {};
  return rgb;
}

int usage() {
  std::fputs(
      "usage: screen_grab save|same X Y W H FILE\n"
      "       screen_grab pixel X Y\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string what = argv[1];
  if (what == "pixel" && argc == 4) {
    const std::vector<unsigned char> rgb = grab(std::atoi(argv[2]), std::atoi(argv[3]), 1, 1);
    if (rgb.size() != 3) return 2;
    std::printf("#%02X%02X%02X\n", rgb[0], rgb[1], rgb[2]);
    return 0;
  }
  if ((what != "save" && what != "same") || argc != 7) return usage();
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  const int w = std::atoi(argv[4]);
  const int h = std::atoi(argv[5]);
  if (w <= 0 || h <= 0) return usage();
  const std::vector<unsigned char> rgb = grab(x, y, w, h);
  if (rgb.empty()) return 2;
  if (what == "same") return rgb == read_ppm(argv[6], w, h) ? 0 : 1;
  std::ofstream out(argv[6], std::ios::binary | std::ios::trunc);
  out << ppm(w, h, rgb);
  return out.good() ? 0 : 2;
}
