// Starts a program and tells how long it took until its window of a given
// class was mapped, as a user with a stopwatch would see it:
//   barkeep_start_watch CLASS COMMAND [ARGS...]
// prints "pid=PID start_ms=MS" (MS: from just before the start to the
// server's MapNotify of the window, CLOCK_MONOTONIC) and leaves the program
// running. Ends with status 1 when no such window is mapped within 30 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

double monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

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
  if (argc < 3) {
    std::fputs("usage: barkeep_start_watch CLASS COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return 1;
  XSetErrorHandler(ignore_errors);
  // Top-level windows are created on the root; each is watched for its own map.
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
  const double start = monotonic_ms();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  if (child < 0) return 1;
  while (monotonic_ms() - start < 30000) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == CreateNotify) {
        XSelectInput(dpy, ev.xcreatewindow.window, StructureNotifyMask);
      } else if (ev.type == MapNotify && ev.xmap.event == ev.xmap.window &&
                 has_class(dpy, ev.xmap.window, argv[1])) {
        std::printf("pid=%d start_ms=%.1f\n", static_cast<int>(child), monotonic_ms() - start);
        return 0;
      }
    }
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, 100);
  }
  std::printf("pid=%d start_ms=-\n", static_cast<int>(child));
  return 1;
}
