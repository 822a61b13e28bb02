// The foreground window: its rectangle and class.
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

namespace {

std::optional<std::string> wm_class_of(X11State& s, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(s.dpy, w, &hint)) return std::nullopt;
  std::string name = hint.res_class != nullptr ? hint.res_class : "";
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return name;
}

// A frame carries no class of its own: look for the client below it.
std::optional<std::string> find_class(X11State& s, Window w, int depth) {
  if (std::optional<std::string> name = wm_class_of(s, w)) return name;
  if (depth == 0) return std::nullopt;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(s.dpy, w, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<std::string> found;
  for (unsigned i = count; i-- > 0 && !found;) found = find_class(s, children[i], depth - 1);
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

bool X11Platform::window_rect(WindowId w, Rect& out) {
  X11State& s = *s_;
  if (w == 0) return false;
  ErrorTrap trap(s.dpy);
  // The window with its manager's frame. Rootless XWayland's frames are the
  // compositor's surfaces, with room for shadows nobody sees around the
  // window: there the window's own rectangle is what the user sees of it.
  const Window top = static_cast<Window>(w) == s.root || s.rootless
                         ? static_cast<Window>(w)
                         : x11_top_level(s, static_cast<Window>(w));
  if (top == 0 || trap.error() != 0) return false;
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (!XGetGeometry(s.dpy, top, &root, &x, &y, &width, &height, &border, &depth)) return false;
  if (trap.error() != 0) return false;
  if (s.rootless && top != s.root) {
    const Point origin = x11_root_origin(s, top);
    x = origin.x - static_cast<int>(border);
    y = origin.y - static_cast<int>(border);
    if (trap.error() != 0) return false;
  }
  out = Rect{x, y, x + static_cast<int>(width + 2 * border),
             y + static_cast<int>(height + 2 * border)};
  return true;
}

std::string X11Platform::class_name(WindowId w) {
  X11State& s = *s_;
  if (w == 0) return {};
  ErrorTrap trap(s.dpy);
  std::string name = find_class(s, static_cast<Window>(w), 3).value_or(std::string());
  if (trap.error() != 0) return {};
  if (name.size() > 1023) name.resize(1023);
  return name;
}

}  // namespace bk
