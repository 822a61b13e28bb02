// The X11 backend's screen and work area: the primary monitor (else the one
// under the pointer) and the window manager's work area within it.
#include "x11_backend_fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

namespace bk {
namespace {

// Monitors defined by hand (as xrandr --setmonitor does); they outlive the
// connection that made them, so they are deleted again at the end.
class Monitors {
 public:
  Monitors() : dpy_(XOpenDisplay(nullptr)) {}
  ~Monitors() {
    for (Atom name : names_) XRRDeleteMonitor(dpy_, DefaultRootWindow(dpy_), name);
    XCloseDisplay(dpy_);
  }
  Monitors(const Monitors&) = delete;
  Monitors& operator=(const Monitors&) = delete;

  // A monitor; `own_output` makes it replace the screen's own monitor.
  void set(const char* name, Rect r, bool primary, bool own_output = false) {
    const Window root = DefaultRootWindow(dpy_);
    const Atom atom = XInternAtom(dpy_, name, False);
    if (std::find(names_.begin(), names_.end(), atom) != names_.end()) {
      XRRDeleteMonitor(dpy_, root, atom);
    } else {
      names_.push_back(atom);
    }
    XRRMonitorInfo* m = XRRAllocateMonitor(dpy_, own_output ? 1 : 0);
    m->name = atom;
    m->primary = primary ? True : False;
    m->x = r.left;
    m->y = r.top;
    m->width = r.width();
    m->height = r.height();
    m->mwidth = r.width() / 4;
    m->mheight = r.height() / 4;
    if (own_output) {
      XRRScreenResources* res = XRRGetScreenResources(dpy_, root);
      m->outputs[0] = res->outputs[0];
      XRRFreeScreenResources(res);
    }
    XRRSetMonitor(dpy_, root, m);
    XRRFreeMonitors(m);
    XSync(dpy_, False);
  }

 private:
  Display* dpy_;
  std::vector<Atom> names_;
};

TEST(X11Backend, ScreenRectIsThePrimaryMonitorElseTheOneUnderThePointer) {
  X11Platform p;
  const Rect desk = p.desktop_rect();
  EXPECT_EQ(p.screen_rect(), desk) << "one monitor: the whole screen";
  const int half = desk.width() / 2;
  const Rect left{0, 0, half, desk.bottom};
  const Rect right{half, 0, desk.right, desk.bottom};
  Monitors monitors;
  monitors.set("left", left, false, true);
  monitors.set("right", right, true);
  Display* probe = XOpenDisplay(nullptr);
  move_pointer(probe, 10, 10);
  EXPECT_EQ(p.screen_rect(), right) << "the primary one, wherever the pointer is";
  monitors.set("right", right, false);
  EXPECT_EQ(p.screen_rect(), left) << "no primary: the pointer's monitor";
  move_pointer(probe, desk.right - 10, 10);
  EXPECT_EQ(p.screen_rect(), right);
  XCloseDisplay(probe);
}

// The work area: the window manager's for the current desktop, within the
// primary monitor; the monitor where there is none or it makes no sense.
TEST(X11Backend, WorkAreaIsTheManagersForTheCurrentDesktopWithinTheMonitor) {
  X11Platform p;
  const Rect desk = p.desktop_rect();
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const Window root = DefaultRootWindow(dpy);
  const Atom workarea = XInternAtom(dpy, "_NET_WORKAREA", False);
  const Atom current = XInternAtom(dpy, "_NET_CURRENT_DESKTOP", False);
  // The window manager's own values, put back at the end.
  const auto get = [&](Atom a) {
    std::vector<long> out;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, root, a, 0, 1024, False, XA_CARDINAL, &actual, &format, &count,
                           &rest, &data) == Success &&
        data != nullptr && format == 32) {
      const auto* values = reinterpret_cast<const long*>(data);
      out.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return out;
  };
  const std::vector<long> own_areas = get(workarea);
  const std::vector<long> own_current = get(current);
  const auto set = [&](Atom a, std::vector<long> values) {
    XChangeProperty(dpy, root, a, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(dpy, False);
  };
  struct Case {
    const char* what;
    std::vector<long> areas;
    long desktop;
    Rect expected;
  };
  const Case cases[] = {
      {"a panel at the bottom",
       {0, 0, desk.right, desk.bottom - 24},
       0,
       {0, 0, desk.right, desk.bottom - 24}},
      {"the second desktop's",
       {0, 0, 10, 10, 0, 30, desk.right, desk.bottom - 30},
       1,
       {0, 30, desk.right, desk.bottom}},
      {"beyond the screen: cut to it", {-50, -50, desk.right + 100, desk.bottom + 100}, 0, desk},
      {"nothing of the screen", {desk.right + 10, 0, 100, 100}, 0, desk},
      {"too short a list", {0, 0}, 0, desk},
  };
  for (const Case& c : cases) {
    set(workarea, c.areas);
    set(current, {c.desktop});
    EXPECT_EQ(p.work_area(), c.expected) << c.what;
  }
  XDeleteProperty(dpy, root, workarea);
  XDeleteProperty(dpy, root, current);
  XSync(dpy, False);
  EXPECT_EQ(p.work_area(), desk) << "no window manager's word";
  if (!own_areas.empty()) set(workarea, own_areas);
  if (!own_current.empty()) set(current, own_current);
  XCloseDisplay(dpy);
}

}  // namespace
}  // namespace bk
