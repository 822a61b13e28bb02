// The floor for pixel reads on X11: bare XGetImage round trips, of one
// pixel, of rectangles, and of three one-pixel requests sent together.
// (Xlib's macros clash with the core's names, so this file stands alone.)
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_X11BareXGetImage(benchmark::State& state) {
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  const Window root = DefaultRootWindow(dpy);
  for (auto _ : state) {
    XImage* img = XGetImage(dpy, root, 100, 100, 1, 1, AllPlanes, ZPixmap);
    benchmark::DoNotOptimize(XGetPixel(img, 0, 0));
    XDestroyImage(img);
  }
  XCloseDisplay(dpy);
}
BENCHMARK(BM_X11BareXGetImage);

// One XGetImage of a square of side state.range(0): where one rectangle
// stops being cheaper than a pixel per point.
void BM_X11BareXGetImageSquare(benchmark::State& state) {
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  const Window root = DefaultRootWindow(dpy);
  const auto side = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    XImage* img = XGetImage(dpy, root, 100, 100, side, side, AllPlanes, ZPixmap);
    benchmark::DoNotOptimize(XGetPixel(img, 0, 0));
    XDestroyImage(img);
  }
  XCloseDisplay(dpy);
}
BENCHMARK(BM_X11BareXGetImageSquare)->Arg(8)->Arg(64)->Arg(128)->Arg(181)->Arg(256);

// Three one-pixel GetImage requests sent together, then the three replies:
// one round trip.
void BM_X11BareThreePipelined(benchmark::State& state) {
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  xcb_connection_t* c = XGetXCBConnection(dpy);
  const auto root = static_cast<xcb_drawable_t>(DefaultRootWindow(dpy));
  for (auto _ : state) {
    xcb_get_image_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
      cookies[i] = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                 static_cast<std::int16_t>(100 + 300 * i),
                                 static_cast<std::int16_t>(100 + 200 * i), 1, 1, ~0u);
    for (auto& cookie : cookies) {
      xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
      benchmark::DoNotOptimize(reply);
      std::free(reply);
    }
  }
  XCloseDisplay(dpy);
}
BENCHMARK(BM_X11BareThreePipelined);

}  // namespace
