// The game's window followed: its end (destroyed or unmapped) and its moves
// come as events on it, and its program is told by its class or, for a
// window without one, by the executable of its process.
#include <unistd.h>

#include <array>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

// After Xlib.h, which it needs.
#include <X11/extensions/XRes.h>

namespace bk {

using x11::ErrorTrap;

namespace {

// What else this connection asks of another program's window: its focus
// changes, where there is no EWMH manager and it is a top-level.
long base_mask(X11State& s, Window w) {
  if (!s.focus_events) return NoEventMask;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(s.dpy, w, &root, &parent, &children, &count)) return NoEventMask;
  if (children != nullptr) XFree(children);
  return parent == s.root ? FocusChangeMask : NoEventMask;
}

void select(X11State& s, Window w, bool watch) {
  if (w == 0 || x11_is_ours(s, w)) return;
  XSelectInput(s.dpy, w, base_mask(s, w) | (watch ? StructureNotifyMask : NoEventMask));
}

}  // namespace

bool X11Platform::watch_window(WindowId id) {
  X11State& s = *s_;
  const auto w = static_cast<Window>(id);
  if (w == s.watched) return true;
  ErrorTrap trap(s.dpy);
  select(s, s.watched, false);
  if (s.watched_top != s.watched) select(s, s.watched_top, false);
  s.watched = w;
  s.watched_top = w == 0 ? 0 : x11_top_level(s, w);
  select(s, s.watched, true);
  if (s.watched_top != s.watched) select(s, s.watched_top, true);
  if (w == 0) {
    trap.synced_error();  // the last one may have gone: its error stays here
    return true;
  }
  // A window that went before it could be followed is not followed. The
  // reply brings the errors of the requests before it into the trap.
  XWindowAttributes a{};
  const bool there = XGetWindowAttributes(s.dpy, w, &a) && trap.error() == 0;
  if (there && a.map_state != IsUnmapped) return true;
  s.watched = 0;
  s.watched_top = 0;
  return false;
}

bool x11_watch_event(X11State& s, XEvent& ev) {
  // The root's own selection also brings its children's: those are the loop's.
  if (s.watched == 0 || ev.xany.window == s.root) return false;
  const Window w = s.watched;
  bool gone = false;
  switch (ev.type) {
    case DestroyNotify:
      if (ev.xdestroywindow.window != w && ev.xdestroywindow.window != s.watched_top) return false;
      gone = true;
      break;
    case UnmapNotify:
      if (ev.xunmap.window != w && ev.xunmap.window != s.watched_top) return false;
      gone = true;
      break;
    case ConfigureNotify:
      if (ev.xconfigure.window != w && ev.xconfigure.window != s.watched_top) return false;
      break;
    case ReparentNotify:
      // Managed late: its frame is the top-level whose moves count now.
      if (ev.xreparent.window != w) return false;
      {
        ErrorTrap trap(s.dpy);
        if (s.watched_top != w) select(s, s.watched_top, false);
        s.watched_top = x11_top_level(s, w);
        if (s.watched_top != w) select(s, s.watched_top, true);
      }
      break;
    default:
      return false;
  }
  if (s.host == nullptr) return true;
  if (gone) {
    // Left selected: a destroyed window cannot be asked anything, and an
    // unmapped one's events no longer count.
    s.watched = 0;
    s.watched_top = 0;
    s.host->on_window_gone(static_cast<WindowId>(w));
  } else if (ev.type == ConfigureNotify) {
    s.host->on_window_moved(static_cast<WindowId>(w));
  }
  return true;
}

namespace {

// The process of the client that made `w`, as the server knows it (X-Resource
// 1.2): also for a window that names none. -1 where it cannot be told.
long client_pid(X11State& s, Window w) {
  int event_base = 0;
  int error_base = 0;
  if (!XResQueryExtension(s.dpy, &event_base, &error_base)) return -1;
  XResClientIdSpec query{w, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  ErrorTrap trap(s.dpy);
  if (XResQueryClientIds(s.dpy, 1, &query, &count, &ids) != Success || trap.error() != 0) return -1;
  long pid = -1;
  for (long i = 0; i < count && pid < 0; ++i) pid = XResGetClientPid(&ids[i]);
  XResClientIdsDestroy(count, ids);
  return pid;
}

}  // namespace

std::string X11Platform::program_of(WindowId w) {
  std::string name = class_name(w);
  if (!name.empty() || w == 0) return name;
  // No WM_CLASS (xev sets none, nor do some launchers): the executable of
  // the process the window says it belongs to, or that the server knows.
  X11State& s = *s_;
  ErrorTrap trap(s.dpy);  // a window that has just closed names nothing
  const std::vector<unsigned long> named =
      x11_long_list(s, static_cast<Window>(w), s.atoms.net_wm_pid, XA_CARDINAL);
  const long pid =
      named.empty() ? client_pid(s, static_cast<Window>(w)) : static_cast<long>(named.front());
  if (pid <= 0) return {};
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  std::array<char, 4096> target{};
  const ssize_t n = readlink(link.c_str(), target.data(), target.size() - 1);
  if (n <= 0) return {};
  // Never equal to a class: a class has no "/".
  return std::string(target.data(), static_cast<std::size_t>(n));
}

}  // namespace bk
