// Screen pixels and the foreground window.
#include <poll.h>

#include <algorithm>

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

Bool is_form_expose(Display*, XEvent* ev, XPointer state) {
  return ev->type == Expose &&
         reinterpret_cast<X11State*>(state)->form(ev->xexpose.window) != nullptr;
}

// Waits out the moment after a colour-key change, repainting our own windows
// that it uncovered; other programs repaint theirs meanwhile.
void settle(X11State& s) {
  for (;;) {
    XSync(s.dpy, False);
    XEvent ev;
    while (XCheckIfEvent(s.dpy, &ev, &is_form_expose, reinterpret_cast<XPointer>(&s))) {
      x11::Form* f = s.form(ev.xexpose.window);
      if (f != nullptr && f->shown_once) x11_put_frame(s, *f);
    }
    const std::int64_t left = s.settle_until - x11::monotonic_ms();
    if (left <= 0) return;
    pollfd fd{ConnectionNumber(s.dpy), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<std::int64_t>(left, 10)));
  }
}

}  // namespace

Color X11Platform::read_pixel(int x, int y) {
  X11State& s = *s_;
  if (x < 0 || y < 0 || x >= s.root_width || y >= s.root_height) return CLR_INVALID;
  if (s.settle_until != 0 && s.settle_area.contains(Point{x, y})) {
    if (x11::monotonic_ms() < s.settle_until) settle(s);
    s.settle_until = 0;
  }
  ErrorTrap trap(s.dpy);
  XImage* img = XGetImage(s.dpy, s.root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (img == nullptr) return CLR_INVALID;
  const unsigned long pixel = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return s.format.color(pixel);
}

bool X11Platform::window_rect(WindowId w, Rect& out) {
  X11State& s = *s_;
  if (w == 0) return false;
  ErrorTrap trap(s.dpy);
  const Window top =
      static_cast<Window>(w) == s.root ? s.root : x11_top_level(s, static_cast<Window>(w));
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
