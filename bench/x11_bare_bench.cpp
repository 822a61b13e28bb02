// The floor for pixel reads on X11: bare XGetImage round trips, of one
// pixel, of squares, and of three one-pixel requests sent together. They
// read the root at BARKEEP_BENCH_POINT=x,y (default 100,100), or, with
// BARKEEP_BENCH_WINDOW=id (rootless XWayland, where the root has no
// pixels), that window at the same screen point.
// (Xlib's macros clash with the core's names, so this file stands alone.)
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Target {
  Display* dpy = nullptr;
  Drawable drawable = 0;
  int x = 100;
  int y = 100;

  explicit Target(benchmark::State& state) : dpy(XOpenDisplay(nullptr)) {
    if (dpy == nullptr) {
      state.SkipWithError("no display");
      return;
    }
    // A refused read is answered here, not by Xlib's default handler's exit.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    drawable = DefaultRootWindow(dpy);
    if (const char* point = std::getenv("BARKEEP_BENCH_POINT")) std::sscanf(point, "%d,%d", &x, &y);
    if (const char* window = std::getenv("BARKEEP_BENCH_WINDOW")) {
      const Window w = std::strtoul(window, nullptr, 0);
      Window child = 0;
      XTranslateCoordinates(dpy, drawable, w, x, y, &x, &y, &child);
      drawable = w;
    }
    XImage* probe = XGetImage(dpy, drawable, x, y, 1, 1, AllPlanes, ZPixmap);
    if (probe == nullptr) {
      state.SkipWithError("the point cannot be read");
      return;
    }
    XDestroyImage(probe);
    readable = true;
  }
  ~Target() {
    if (dpy != nullptr) XCloseDisplay(dpy);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  bool ok() const { return readable; }
  bool readable = false;
};

void BM_X11BareXGetImage(benchmark::State& state) {
  Target t(state);
  if (!t.ok()) return;
  for (auto _ : state) {
    XImage* img = XGetImage(t.dpy, t.drawable, t.x, t.y, 1, 1, AllPlanes, ZPixmap);
    benchmark::DoNotOptimize(XGetPixel(img, 0, 0));
    XDestroyImage(img);
  }
}
BENCHMARK(BM_X11BareXGetImage);

// One XGetImage of a square of side state.range(0) from the root's corner:
// where one rectangle stops costing about one pixel.
void BM_X11BareXGetImageSquare(benchmark::State& state) {
  Target t(state);
  if (!t.ok()) return;
  const auto side = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    XImage* img = XGetImage(t.dpy, t.drawable, 0, 0, side, side, AllPlanes, ZPixmap);
    if (img == nullptr) {
      state.SkipWithError("too large here");
      return;
    }
    benchmark::DoNotOptimize(XGetPixel(img, 0, 0));
    XDestroyImage(img);
  }
}
BENCHMARK(BM_X11BareXGetImageSquare)->Arg(8)->Arg(64)->Arg(128)->Arg(181);

// Three one-pixel GetImage requests sent together, then the three replies:
// one round trip.
void BM_X11BareThreePipelined(benchmark::State& state) {
  Target t(state);
  if (!t.ok()) return;
  xcb_connection_t* c = XGetXCBConnection(t.dpy);
  const auto d = static_cast<xcb_drawable_t>(t.drawable);
  for (auto _ : state) {
    xcb_get_image_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
      cookies[i] =
          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, d, static_cast<std::int16_t>(t.x + 30 * i),
                        static_cast<std::int16_t>(t.y + 20 * i), 1, 1, ~0u);
    for (auto& cookie : cookies) {
      xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
      benchmark::DoNotOptimize(reply);
      std::free(reply);
    }
  }
}
BENCHMARK(BM_X11BareThreePipelined);

}  // namespace
