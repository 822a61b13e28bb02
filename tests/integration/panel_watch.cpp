// Watches a program's window from outside, as a user with a stopwatch would:
//   panel_watch CLASS X Y
// prints "<ms> map" when the window of WM_CLASS CLASS asks to be mapped (the
// server's time of the _NET_WM_STATE it sets just before), and
// "<ms> pixel RRGGBB" at the start and at every change of the screen pixel
// (X, Y), polled every millisecond. Times are CLOCK_MONOTONIC milliseconds,
// the X server's clock. Runs until killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

long long monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A server timestamp (the low 32 bits of the same clock) as a full reading;
// the time of receipt where the server keeps another clock.
long long full_time(Time server) {
  const long long now = monotonic_ms();
  const long long ago = static_cast<std::uint32_t>(static_cast<std::uint32_t>(now) -
                                                   static_cast<std::uint32_t>(server));
  return ago <= 60000 ? now - ago : now;
}

// Windows may vanish between an event and a question about them.
int ignore_errors(Display*, XErrorEvent*) {
  return 0;
}

bool has_class(Display* dpy, Window w, const char* wanted) {
  XClassHint hint{};
  if (!XGetClassHint(dpy, w, &hint)) return false;
  const bool match = hint.res_class != nullptr && std::strcmp(hint.res_class, wanted) == 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return match;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: panel_watch CLASS X Y\n");
    return 2;
  }
  const char* wanted = argv[1];
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    std::fprintf(stderr, "panel_watch: no display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(dpy);
  const Atom net_wm_state = XInternAtom(dpy, "_NET_WM_STATE", False);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  std::set<Window> reported;
  long last = -1;
  const timespec step{0, 1000000};
  for (;;) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
        XSelectInput(dpy, ev.xcreatewindow.window, PropertyChangeMask);
      } else if (ev.type == PropertyNotify && ev.xproperty.atom == net_wm_state &&
                 ev.xproperty.state == PropertyNewValue &&
                 !reported.contains(ev.xproperty.window) &&
                 has_class(dpy, ev.xproperty.window, wanted)) {
        reported.insert(ev.xproperty.window);
        std::printf("%lld map\n", full_time(ev.xproperty.time));
        std::fflush(stdout);
      }
    }
    XImage* img = XGetImage(dpy, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (img != nullptr) {
      const long pixel = static_cast<long>(XGetPixel(img, 0, 0) & 0xFFFFFF);
      XDestroyImage(img);
      if (pixel != last) {
        std::printf("%lld pixel %06lx\n", monotonic_ms(), pixel);
        std::fflush(stdout);
        last = pixel;
      }
    }
    nanosleep(&step, nullptr);
  }
}
