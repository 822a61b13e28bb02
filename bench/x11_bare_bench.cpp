// The floor for a pixel read on X11: a bare one-pixel XGetImage round trip.
// (Xlib's macros clash with the core's names, so this file stands alone.)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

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

}  // namespace
