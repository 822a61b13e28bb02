// Other programs' windows in their stacking order: the top-level window under
// a screen point below our own, and one id per program window, so that the
// foreground read and the stacking read name a window alike.
#include <algorithm>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

std::vector<unsigned long> x11_long_list(X11State& s, Window w, Atom property, Atom type) {
  std::vector<unsigned long> out;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.dpy, w, property, 0, 1L << 16, False, type, &actual, &format, &count,
                         &rest, &data) == Success &&
      data != nullptr && actual == type && format == 32) {
    // Format 32 arrives as an array of long, whatever the size of long.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    out.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

namespace {

// Frames between a client and the root are a few levels deep at most.
constexpr int kFrameDepth = 4;

bool has_wm_state(X11State& s, Window w) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(s.dpy, w, s.atoms.wm_state, 0, 0, False, AnyPropertyType, &actual, &format,
                     &count, &rest, &data);
  if (data != nullptr) XFree(data);
  return actual != None;
}

std::vector<Window> children_of(X11State& s, Window w) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> out;
  if (XQueryTree(s.dpy, w, &root, &parent, &children, &count) && children != nullptr)
    out.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return out;
}

// The client inside a frame: the first window from `w` down that carries
// WM_STATE (the manager sets it on the windows it manages); 0 for none.
Window client_below(X11State& s, Window w, int depth) {
  if (has_wm_state(s, w)) return w;
  if (depth == 0) return 0;
  const std::vector<Window> children = children_of(s, w);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (const Window c = client_below(s, *it, depth - 1)) return c;
  }
  return 0;
}

bool is_desktop(X11State& s, Window client) {
  const std::vector<unsigned long> types =
      x11_long_list(s, client, s.atoms.net_wm_window_type, XA_ATOM);
  return std::find(types.begin(), types.end(), s.atoms.net_wm_window_type_desktop) != types.end();
}

}  // namespace

Window x11_top_level(X11State& s, Window w) {
  Window current = w;
  for (int guard = 0; guard < 64; ++guard) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(s.dpy, current, &root, &parent, &children, &count)) return 0;
    if (children != nullptr) XFree(children);
    if (parent == 0 || parent == root) return current;
    current = parent;
  }
  return current;
}

Window x11_client_window(X11State& s, Window w) {
  if (w == 0 || w == s.root) return 0;
  ErrorTrap trap(s.dpy);
  const Window top = x11_top_level(s, w);
  if (top == 0) return 0;
  const Window client = client_below(s, top, kFrameDepth);
  if (trap.error() != 0) return 0;  // gone meanwhile
  return client != 0 ? client : top;
}

bool x11_is_ours(const X11State& s, Window w) {
  return w != 0 && (s.forms.count(w) != 0 || w == s.app || w == s.tray.xid ||
                    std::find(s.boxes.begin(), s.boxes.end(), w) != s.boxes.end());
}

Window x11_window_at(X11State& s, Point p) {
  // Where the manager keeps it, its list of clients bottom to top; else the
  // root's children (frames or bare windows) in the server's stacking order.
  const std::vector<unsigned long> listed =
      x11_long_list(s, s.root, s.atoms.net_client_list_stacking, XA_WINDOW);
  const bool clients = !listed.empty();
  const std::vector<Window> stack =
      clients ? std::vector<Window>(listed.begin(), listed.end()) : children_of(s, s.root);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    // A window that goes away meanwhile is passed over.
    ErrorTrap trap(s.dpy);
    const Window top = clients ? x11_top_level(s, *it) : *it;
    if (top == 0 || x11_is_ours(s, top)) continue;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(s.dpy, top, &a)) continue;
    if (a.map_state != IsViewable || a.c_class == InputOnly) continue;
    // Menus and tooltips float over programs without being one.
    if (!clients && a.override_redirect) continue;
    const int border = 2 * a.border_width;
    if (!Rect{a.x, a.y, a.x + a.width + border, a.y + a.height + border}.contains(p)) continue;
    Window client = *it;
    if (!clients) {
      const Window below = client_below(s, top, kFrameDepth);
      client = below != 0 ? below : top;
    }
    if (x11_is_ours(s, client)) continue;
    const bool desktop = is_desktop(s, client);
    if (trap.error() != 0) continue;
    // The desktop's own window is no program's: nothing lies there.
    return desktop ? 0 : client;
  }
  return 0;
}

WindowId X11Platform::other_window_at(int x, int y) {
  return static_cast<WindowId>(x11_window_at(*s_, Point{x, y}));
}

}  // namespace bk
