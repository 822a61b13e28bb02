// The least a pixel-watching program can do on X11: every 500 ms, three
// one-pixel XGetImage requests of the root window, each waiting for its
// reply. bench/compare.sh runs it beside Barkeep as a floor.
//   barkeep_floor_xgetimage X1 Y1 X2 Y2 X3 Y3 [PERIOD_MS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fputs("usage: barkeep_floor_xgetimage X1 Y1 X2 Y2 X3 Y3 [PERIOD_MS]\n", stderr);
    return 2;
  }
  int points[3][2];
  for (int i = 0; i < 6; ++i) points[i / 2][i % 2] = std::atoi(argv[1 + i]);
  const long period_ms = argc == 8 ? std::atol(argv[7]) : 500;
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr || period_ms <= 0) return 1;
  const Window root = DefaultRootWindow(dpy);
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  unsigned long sum = 0;
  for (;;) {
    next.tv_nsec += period_ms * 1000000L;
    while (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    for (const auto& p : points) {
      XImage* image = XGetImage(dpy, root, p[0], p[1], 1, 1, AllPlanes, ZPixmap);
      if (image == nullptr) continue;
      sum += XGetPixel(image, 0, 0);
      XDestroyImage(image);
    }
  }
  return static_cast<int>(sum & 1);
}
