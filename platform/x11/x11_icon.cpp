// The window icon that window managers and task switchers show (_NET_WM_ICON).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

void X11Platform::set_window_icon(WindowId w, const std::vector<Bitmap>& images) {
  X11State& s = *s_;
  // Width, height, then the rows of 0xAARRGGBB pixels, for every size; format-32
  // properties travel as longs on the client side.
  std::vector<unsigned long> data;
  for (const Bitmap& b : images) {
    if (b.empty()) continue;
    data.push_back(static_cast<unsigned long>(b.width));
    data.push_back(static_cast<unsigned long>(b.height));
    data.insert(data.end(), b.pixels.begin(), b.pixels.end());
  }
  const Atom net_wm_icon = XInternAtom(s.dpy, "_NET_WM_ICON", False);
  if (data.empty()) {
    XDeleteProperty(s.dpy, static_cast<Window>(w), net_wm_icon);
  } else {
    XChangeProperty(s.dpy, static_cast<Window>(w), net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
  }
  XFlush(s.dpy);
}

}  // namespace bk
