// Monitors: the primary one from RandR's monitor list, which also knows the
// monitors a user defined by hand (xrandr --setmonitor).
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>

#include <vector>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

namespace {

bool have_monitor_list(X11State& s) {
  if (!s.randr_monitors) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    s.randr_monitors = XRRQueryExtension(s.dpy, &event, &error) &&
                       XRRQueryVersion(s.dpy, &major, &minor) &&
                       (major > 1 || (major == 1 && minor >= 5));
  }
  return *s.randr_monitors;
}

}  // namespace

// The primary monitor; with none marked primary, the one holding the
// pointer (where the user is looking); without RandR, the whole root.
Rect x11_primary_monitor(X11State& s) {
  const Rect root{0, 0, s.root_width, s.root_height};
  if (!have_monitor_list(s)) return root;
  int count = 0;
  XRRMonitorInfo* list = XRRGetMonitors(s.dpy, s.root, True, &count);
  if (list == nullptr) return root;
  std::vector<Rect> monitors;
  int primary = -1;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = list[i];
    if (m.width <= 0 || m.height <= 0) continue;
    if (m.primary && primary < 0) primary = static_cast<int>(monitors.size());
    monitors.push_back(Rect{m.x, m.y, m.x + m.width, m.y + m.height});
  }
  XRRFreeMonitors(list);
  if (monitors.empty()) return root;
  if (primary >= 0) return monitors[static_cast<std::size_t>(primary)];
  Window root_return = 0;
  Window child = 0;
  Point at;
  Point in_window;
  unsigned mask = 0;
  if (XQueryPointer(s.dpy, s.root, &root_return, &child, &at.x, &at.y, &in_window.x, &in_window.y,
                    &mask)) {
    for (const Rect& m : monitors) {
      if (m.contains(at)) return m;
    }
  }
  return monitors.front();
}

Rect X11Platform::screen_rect() {
  return x11_primary_monitor(*s_);
}

// The window manager's work area of the current desktop (the root less the
// panels and docks), within the primary monitor; the monitor where there is
// none or it leaves nothing of the monitor.
Rect X11Platform::work_area() {
  X11State& s = *s_;
  const Rect screen = x11_primary_monitor(s);
  const auto cardinals = [&](const char* name) {
    return x11_long_list(s, s.root, XInternAtom(s.dpy, name, False), XA_CARDINAL);
  };
  // CARDINALs: the origin of a work area on a screen left or above the
  // root's own comes as its 32-bit pattern.
  std::vector<long> areas;
  for (unsigned long v : cardinals("_NET_WORKAREA")) {
    areas.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
  }
  const std::vector<unsigned long> current = cardinals("_NET_CURRENT_DESKTOP");
  std::size_t at = current.empty() ? 0 : static_cast<std::size_t>(current[0]) * 4;
  if (at + 4 > areas.size()) at = 0;
  if (areas.size() < 4) return screen;
  const long left = std::max<long>(areas[at], screen.left);
  const long top = std::max<long>(areas[at + 1], screen.top);
  const long right = std::min<long>(areas[at] + areas[at + 2], screen.right);
  const long bottom = std::min<long>(areas[at + 1] + areas[at + 3], screen.bottom);
  if (right <= left || bottom <= top) return screen;
  return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
              static_cast<int>(bottom)};
}

}  // namespace bk
