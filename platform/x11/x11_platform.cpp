// Display connection, the event loop and the small services.
#include "platform/x11/x11_platform.h"

#include <X11/extensions/shape.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/x11/x11_internal.h"

namespace bk {

using x11::ErrorTrap;

void X11State::report_time() {
  if (host != nullptr) host->on_time(x11::monotonic_ms());
}

X11Platform::X11Platform(const char* display_name) : s_(std::make_unique<X11State>()) {
  X11State& s = *s_;
  s.dpy = XOpenDisplay(display_name);
  if (s.dpy == nullptr) throw std::runtime_error("cannot open the X display");
  s.xcb = XGetXCBConnection(s.dpy);
  ErrorTrap::install();
  s.screen = DefaultScreen(s.dpy);
  s.root = RootWindow(s.dpy, s.screen);
  s.visual = DefaultVisual(s.dpy, s.screen);
  s.depth = DefaultDepth(s.dpy, s.screen);
  s.colormap = DefaultColormap(s.dpy, s.screen);
  if (s.visual->c_class != TrueColor && s.visual->c_class != DirectColor) {
    XCloseDisplay(s.dpy);
    throw std::runtime_error("the X display has no TrueColor visual");
  }
  int bpp = 32;
  int count = 0;
  if (XPixmapFormatValues* formats = XListPixmapFormats(s.dpy, &count)) {
    for (int i = 0; i < count; ++i)
      if (formats[i].depth == s.depth) bpp = formats[i].bits_per_pixel;
    XFree(formats);
  }
  s.format.init(s.visual, bpp);
  s.atoms.intern(s.dpy, s.screen);
  s.gc = XCreateGC(s.dpy, s.root, 0, nullptr);
  int shape_event = 0;
  int shape_error = 0;
  s.have_shape = XShapeQueryExtension(s.dpy, &shape_event, &shape_error) != 0;

  // The application window: never mapped, it only groups the forms.
  s.app = XCreateSimpleWindow(s.dpy, s.root, 0, 0, 1, 1, 0, 0, 0);
  XClassHint hint{const_cast<char*>("barkeep"), const_cast<char*>("Barkeep")};
  XSetClassHint(s.dpy, s.app, &hint);
  XStoreName(s.dpy, s.app, "Barkeep");

  // The root's property changes bring a new DPI (RESOURCE_MANAGER) as well as
  // the active window, whose follower selects them.
  s.dpi = x11_read_dpi(s);
  x11_follow_foreground(s);
  x11_update_lock_masks(s);
  x11_update_root_size(s);
  // Rootless XWayland refuses reads of the root (older servers carry no
  // other mark of it): pixels then come from the windows, and see-through
  // forms bring their own alpha channel.
  if (x11_root_refused(s)) {
    s.rootless = true;
    x11_window_reads_on(s);
    XVisualInfo info{};
    if (XMatchVisualInfo(s.dpy, s.screen, 32, TrueColor, &info)) {
      s.argb_visual = info.visual;
      s.argb_colormap = XCreateColormap(s.dpy, s.root, info.visual, AllocNone);
    }
  }
}

X11Platform::~X11Platform() {
  X11State& s = *s_;
  if (s.tray.xid != 0) XDestroyWindow(s.dpy, s.tray.xid);
  for (auto& [xid, form] : s.forms) XDestroyWindow(s.dpy, xid);
  s.forms.clear();
  XDestroyWindow(s.dpy, s.app);
  if (s.hand_cursor != 0) XFreeCursor(s.dpy, s.hand_cursor);
  if (s.argb_gc != nullptr) XFreeGC(s.dpy, s.argb_gc);
  if (s.argb_colormap != 0) XFreeColormap(s.dpy, s.argb_colormap);
  XFreeGC(s.dpy, s.gc);
  XCloseDisplay(s.dpy);
}

void x11_update_root_size(X11State& s) {
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned w = 0;
  unsigned h = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (XGetGeometry(s.dpy, s.root, &root, &x, &y, &w, &h, &border, &depth)) {
    s.root_width = static_cast<int>(w);
    s.root_height = static_cast<int>(h);
  }
}

Rect X11Platform::desktop_rect() {
  return Rect{0, 0, s_->root_width, s_->root_height};
}

std::string X11Platform::executable_path() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::uint64_t X11Platform::performance_counter() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
         static_cast<std::uint64_t>(ts.tv_nsec);
}

std::int64_t X11Platform::monotonic_ms() {
  return x11::monotonic_ms();
}

void X11Platform::open_url(WindowId owner, const std::string& url) {
  (void)owner;
  // The URL is one argument of xdg-open, never a command line. The double
  // fork leaves no zombie behind and never blocks on the browser.
  char program[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      execvp(program, argv);
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

int x11_host_timeout(X11State& s) {
  if (s.host == nullptr) return -1;
  const std::optional<std::int64_t> deadline = s.host->next_deadline();
  if (!deadline) return -1;
  const std::int64_t left = *deadline - x11::monotonic_ms();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
}

// Xlib reads the connection whenever it flushes, and a reply wait may leave
// events in XCB's queue where poll() cannot see them. Both happen only after
// a request, so a wake-up that made none goes straight back to poll().
void x11_read_pending(X11State& s) {
  if (NextRequest(s.dpy) == s.read_request) return;
  XFlush(s.dpy);  // sends what is buffered and reads what has arrived
  s.read_request = NextRequest(s.dpy);
}

bool x11_wait(X11State& s, int timeout_ms) {
  x11_read_pending(s);
  if (XEventsQueued(s.dpy, QueuedAlready) > 0) return true;
  // Sound devices open and stop here, between events, never inside a cue.
  const std::int64_t before = x11::monotonic_ms();
  const std::optional<std::int64_t> due = x11_audio_service(s);
  const std::int64_t now = x11::monotonic_ms();
  if (timeout_ms > 0)
    timeout_ms = static_cast<int>(std::max<std::int64_t>(0, timeout_ms - (now - before)));
  if (due) {
    const auto left = static_cast<int>(std::clamp<std::int64_t>(*due - now, 0, INT_MAX));
    timeout_ms = timeout_ms < 0 ? left : std::min(timeout_ms, left);
  }
  pollfd fd{ConnectionNumber(s.dpy), POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  XEventsQueued(s.dpy, QueuedAfterReading);
  return true;
}

void x11_dispatch(X11State& s, XEvent& ev) {
  x11_read_spots_event(s, ev);
  x11_keep_above(s, ev);
  if (x11_tray_event(s, ev)) return;
  if (x11_foreground_event(s, ev)) return;
  if (x11_instance_event(s, ev)) return;
  if (x11_watch_event(s, ev)) return;
  switch (ev.type) {
    case KeyPress:
      if (ev.xkey.window == s.root) {
        x11_hotkey_event(s, ev.xkey);
        return;
      }
      break;
    case KeyRelease:
      if (ev.xkey.window == s.root) {
        x11_hotkey_release(s, ev.xkey);
        return;
      }
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&ev.xmapping);
      if (ev.xmapping.request == MappingModifier) x11_update_lock_masks(s);
      return;
    case PropertyNotify:
      if (ev.xproperty.window == s.root) {
        if (ev.xproperty.atom == XA_RESOURCE_MANAGER) x11_resources_changed(s);
        return;
      }
      break;
    case ConfigureNotify:
      if (ev.xconfigure.window == s.root) {
        s.root_width = ev.xconfigure.width;
        s.root_height = ev.xconfigure.height;
        return;
      }
      break;
    default:
      break;
  }
  if (x11::Form* f = s.form(ev.xany.window)) x11_form_event(s, *f, ev);
}

int X11Platform::run(Host& host) {
  X11State& s = *s_;
  Host* const outer = s.host;
  s.host = &host;
  while (host.running()) {
    s.report_time();
    while (host.running() && !s.deferred.empty()) {
      XEvent ev = s.deferred.front();
      s.deferred.pop_front();
      s.report_time();
      x11_dispatch(s, ev);
    }
    while (host.running() && XEventsQueued(s.dpy, QueuedAlready) > 0) {
      XEvent ev;
      XNextEvent(s.dpy, &ev);
      s.report_time();
      x11_dispatch(s, ev);
    }
    if (!host.running()) break;
    if (s.drag) x11_drag_poll(s);
    int timeout = x11_host_timeout(s);
    // While the window manager drags a window, its release is seen only by polling.
    if (s.drag && s.drag->by_wm) timeout = timeout < 0 ? 15 : std::min(timeout, 15);
    x11_wait(s, timeout);
  }
  s.host = outer;
  XFlush(s.dpy);
  return 0;
}

}  // namespace bk
