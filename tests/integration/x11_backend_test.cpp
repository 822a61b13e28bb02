// The X11 backend on a real display (run by with_desktop.sh under Xvfb,
// openbox and trayer): what the core relies on from each platform call.
// Every wait is for a condition, with a deadline that BARKEEP_DEADLINE_SCALE
// stretches on a slow machine (see tests/lib/desktop.sh).
#include <gtest/gtest.h>
// After GoogleTest, which has a type of the name Xlib takes for a macro.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <X11/Xatom.h>

#include "platform/x11/x11_platform.h"

namespace bk {
namespace {

// `ms` times the deadline scale of the end-to-end tests.
std::int64_t deadline_ms(std::int64_t ms) {
  const char* scale = std::getenv("BARKEEP_DEADLINE_SCALE");
  const double k = scale != nullptr ? std::atof(scale) : 1.0;
  return k > 0 ? static_cast<std::int64_t>(static_cast<double>(ms) * k) : ms;
}

// Records what the backend reports and runs the loop until a condition holds.
class RecordingHost : public Host {
 public:
  struct Mouse {
    WindowId w;
    MouseButton b;
    Point at;
    bool down;
  };

  void on_time(std::int64_t now_ms) override {
    if (start_ < 0) start_ = now_ms;
    now_ = now_ms;
    ++time_reports;
  }
  std::optional<std::int64_t> next_deadline() const override {
    return start_ < 0 ? std::nullopt : std::optional<std::int64_t>(now_ + 20);
  }
  bool running() const override {
    return !(until_ && until_()) && (start_ < 0 || now_ - start_ < limit_ms_);
  }
  void on_mouse_down(WindowId w, MouseButton b, Point at, unsigned) override {
    mouse.push_back({w, b, at, true});
  }
  void on_mouse_up(WindowId w, MouseButton b, Point at, unsigned) override {
    mouse.push_back({w, b, at, false});
  }
  void on_mouse_move(WindowId, Point, unsigned) override {}
  void on_mouse_wheel(WindowId, int delta, Point, unsigned) override { wheel.push_back(delta); }
  void on_close_request(WindowId) override {}
  void on_moved(WindowId, Point) override {}
  void on_expose(WindowId) override {}
  void on_hotkey(WindowId w, int id) override { hotkeys.emplace_back(w, id); }
  void on_tray(TrayEvent e) override { tray.push_back(e); }
  void on_key(WindowId w, unsigned vk, bool down) override { keys.push_back({w, vk, down}); }
  void on_dpi_changed(WindowId w, int dpi) override { dpis.emplace_back(w, dpi); }
  void on_foreground(WindowId w) override { foreground.push_back(w); }
  void on_second_instance() override { ++second_instances; }

  // Runs `p`'s loop until `done` holds or the deadline (`limit_ms`, scaled)
  // passes.
  bool run_until(X11Platform& p, std::function<bool()> done, std::int64_t limit_ms = 10000) {
    until_ = std::move(done);
    limit_ms_ = deadline_ms(limit_ms);
    start_ = -1;
    p.run(*this);
    return until_();
  }
  // Runs `p`'s loop until it has handled every event that came before.
  void settle(X11Platform& p) {
    const int until = time_reports + 2;
    run_until(p, [this, until] { return time_reports >= until; });
  }
  // Runs `p`'s loop for `ms` (an action's own length, such as holding a key).
  void run_for(X11Platform& p, std::int64_t ms) {
    until_ = [this, ms] { return start_ >= 0 && now_ - start_ >= ms; };
    limit_ms_ = ms + 1000;
    start_ = -1;
    p.run(*this);
  }

  struct Key {
    WindowId w;
    unsigned vk;
    bool down;
  };
  std::vector<Mouse> mouse;
  std::vector<int> wheel;
  std::vector<std::pair<WindowId, int>> hotkeys;
  std::vector<TrayEvent> tray;
  std::vector<Key> keys;
  std::vector<std::pair<WindowId, int>> dpis;
  std::vector<WindowId> foreground;
  int second_instances = 0;
  int time_reports = 0;

 private:
  std::function<bool()> until_;
  std::int64_t limit_ms_ = 3000;
  std::int64_t start_ = -1;
  std::int64_t now_ = 0;
};

// Runs xdotool with `args` (a user's pointer) and waits for it.
void xdotool(std::vector<std::string> args) {
  std::vector<char*> argv;
  std::string program = "xdotool";
  argv.push_back(program.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
}

// The window that has the X input focus, seen from a connection of the
// test's own: the window manager names the active window before the server
// has moved the focus there, and keys follow the focus.
unsigned long input_focus() {
  static Display* const dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  return focus;
}

// The first line `command` prints, for failure messages.
std::string output_of(const char* command) {
  std::string out;
  if (FILE* f = popen(command, "r")) {
    char buf[256];
    if (std::fgets(buf, sizeof buf, f) != nullptr) out = buf;
    pclose(f);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

WindowDesc desc(const char* cls, int left, int top, int w, int h) {
  WindowDesc d;
  d.class_name = cls;
  d.caption = cls;
  d.left = left;
  d.top = top;
  d.width = w;
  d.height = h;
  return d;
}

// Creates, fills and shows a window; returns once its centre is on screen.
WindowId shown(X11Platform& p, RecordingHost& host, const WindowDesc& d, Color fill) {
  const WindowId w = p.create_window(d);
  p.present(w, Bitmap(d.width, d.height, opaque(fill)));
  p.show_window(w, true);
  const int x = d.left + d.width / 2;
  const int y = d.top + d.height / 2;
  EXPECT_TRUE(host.run_until(p, [&] { return p.read_pixel(x, y) == fill; }))
      << d.class_name << " did not come on screen";
  return w;
}

// The root window's X resources, as xrdb sets them; none for nullptr. The
// display's own connection: the backend under test must see the change come.
class XResources {
 public:
  XResources() : dpy_(XOpenDisplay(nullptr)) {}
  ~XResources() {
    set(nullptr);
    XCloseDisplay(dpy_);
  }
  void set(const char* text) {
    const Window root = DefaultRootWindow(dpy_);
    if (text == nullptr) {
      XDeleteProperty(dpy_, root, XA_RESOURCE_MANAGER);
    } else {
      XChangeProperty(dpy_, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text),
                      static_cast<int>(std::strlen(text)));
    }
    XSync(dpy_, False);
  }

 private:
  Display* dpy_;
};

TEST(X11Backend, DpiFromXftDpiOfTheResourcesOrGdkScale) {
  XResources resources;
  unsetenv("GDK_SCALE");
  const std::pair<const char*, int> cases[] = {
      {nullptr, 96},
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size: 48\nXft.dpi: 120.0\nXft.antialias: 1\n", 120},
      {"Xft.dpi: 143.6\n", 144},
      {"*dpi: 168\n", 168},  // a loose binding matches, as Xft reads it
      {"Xft.dpi: lots\n", 96},
      {"Xft.rgba: rgb\n", 96},
  };
  for (auto [text, dpi] : cases) {
    resources.set(text);
    X11Platform p;
    EXPECT_EQ(p.window_dpi(p.app_window()), dpi) << (text ? text : "(none)");
  }
  // GDK_SCALE, a whole scale, wins where it is set.
  resources.set("Xft.dpi: 120\n");
  for (auto [scale, dpi] : {std::pair{"2", 192}, std::pair{"1", 96}, std::pair{"1.5", 120},
                            std::pair{"0", 120}, std::pair{"", 120}}) {
    setenv("GDK_SCALE", scale, 1);
    X11Platform p;
    EXPECT_EQ(p.window_dpi(p.app_window()), dpi) << "GDK_SCALE=" << scale;
  }
  unsetenv("GDK_SCALE");
}

TEST(X11Backend, ANewXftDpiReachesEveryWindowAndAPictureResizesItsWindow) {
  XResources resources;
  unsetenv("GDK_SCALE");
  resources.set("Xft.dpi: 96\n");
  X11Platform p;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("Scaled", 100, 120, 40, 20), rgb(200, 0, 0));
  EXPECT_EQ(p.window_dpi(w), 96);
  resources.set("Xft.dpi: 192\n");
  ASSERT_TRUE(host.run_until(p, [&] { return !host.dpis.empty(); }));
  EXPECT_EQ(host.dpis[0], (std::pair<WindowId, int>{w, 192}));
  EXPECT_EQ(p.window_dpi(w), 192);
  // The core answers with a picture twice the size: the window takes it,
  // its top-left corner in place.
  p.present(w, Bitmap(80, 40, opaque(rgb(0, 0, 200))));
  ASSERT_TRUE(host.run_until(p, [&] { return p.read_pixel(175, 155) == rgb(0, 0, 200); }));
  Rect r;
  ASSERT_TRUE(p.window_rect(w, r));
  EXPECT_EQ(r, (Rect{100, 120, 180, 160}));
  // A change that leaves the DPI as it is tells nobody: the next one, which
  // comes after it, is the first to be told.
  host.dpis.clear();
  resources.set("Xft.dpi: 192\nXft.hinting: 1\n");
  resources.set("Xft.dpi: 144\n");
  ASSERT_TRUE(host.run_until(p, [&] { return !host.dpis.empty(); }));
  EXPECT_EQ(host.dpis[0].second, 144);
}

TEST(X11Backend, AtomsAreStableSixteenBitIdsPerName) {
  X11Platform p;
  const std::uint16_t a = p.global_add_atom("Hotkey1");
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(p.global_add_atom("Hotkey1"), a);
  EXPECT_EQ(p.global_add_atom("HOTKEY1"), a);
  EXPECT_NE(p.global_add_atom("Hotkey2"), a);
}

TEST(X11Backend, HotkeyTakenByAnotherClientFailsToRegister) {
  X11Platform first;
  X11Platform second;
  const WindowId w1 = first.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  const WindowId w2 = second.create_window(desc("HotkeyOther", 0, 0, 10, 10));
  EXPECT_TRUE(first.register_hotkey(w1, 0xC001, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(second.register_hotkey(w2, 0xC001, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(first.register_hotkey(w1, 0xC002, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(first.register_hotkey(w1, 0xC003, 0, 0xFF));  // no such key
  // A failed registration leaves nothing behind: the combination stays free elsewhere.
  EXPECT_TRUE(second.register_hotkey(w2, 0xC004, kModControl | kModAlt, kVkS));
}

TEST(X11Backend, HotkeyReachesItsWindowWhateverTheLockKeys) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId w = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  ASSERT_TRUE(p.register_hotkey(w, 0xC007, kModControl, kVkS));
  ASSERT_TRUE(p.register_hotkey(w, 0xC008, 0, 123));  // F12 alone
  auto press = [&](unsigned vk) {
    keyboard.key_event(vk, false);
    keyboard.key_event(vk, true);
  };
  keyboard.key_event(17, false);  // Ctrl
  press(kVkS);
  keyboard.key_event(17, true);
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 1; }));
  EXPECT_EQ(host.hotkeys[0], std::make_pair(w, 0xC007));

  press(144);  // Num Lock on
  press(20);   // Caps Lock on
  press(123);
  press(144);
  press(20);
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
  EXPECT_EQ(host.hotkeys[1], std::make_pair(w, 0xC008));
}

TEST(X11Backend, PixelsReadInColorrefOrderAndInvalidOffTheScreen) {
  X11Platform p;
  RecordingHost host;
  const Rect desk = p.desktop_rect();
  EXPECT_EQ(p.read_pixel(-1, 10), CLR_INVALID);
  EXPECT_EQ(p.read_pixel(10, desk.bottom), CLR_INVALID);
  EXPECT_EQ(p.read_pixel(desk.right, 0), CLR_INVALID);
  shown(p, host, desc("Swatch", 100, 100, 40, 30), rgb(10, 20, 30));
  EXPECT_EQ(p.read_pixel(120, 110), 0x1E140Au);
}

TEST(X11Backend, SeveralPointsInOneCallWithPointsOffTheDesktop) {
  X11Platform p;
  RecordingHost host;
  const Rect desk = p.desktop_rect();
  shown(p, host, desc("SwatchA", 100, 100, 40, 30), rgb(10, 20, 30));
  shown(p, host, desc("SwatchB", 140, 100, 40, 30), rgb(200, 100, 50));
  shown(p, host, desc("SwatchC", 700, 600, 40, 30), rgb(0, 250, 1));
  struct Case {
    const char* what;
    std::vector<Point> points;
    std::vector<Color> want;
  };
  const std::vector<Case> cases = {
      {"apart, each on its own, with points off every edge",
       {{110, 110},
        {-1, 110},
        {160, 120},
        {desk.right, 0},
        {710, 610},
        {0, desk.bottom},
        {110, 110}},
       {rgb(10, 20, 30), CLR_INVALID, rgb(200, 100, 50), CLR_INVALID, rgb(0, 250, 1), CLR_INVALID,
        rgb(10, 20, 30)}},
      {"close together, in one rectangle to its corners",
       {{179, 129}, {100, 100}, {139, 100}, {140, 129}},
       {rgb(200, 100, 50), rgb(10, 20, 30), rgb(10, 20, 30), rgb(200, 100, 50)}},
      {"only points off the desktop", {{-5, -5}, {desk.right + 3, 10}}, {CLR_INVALID, CLR_INVALID}},
      {"one point", {{715, 615}}, {rgb(0, 250, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Color> out(c.points.size(), 12345u);
    p.read_pixels(c.points, out);
    EXPECT_EQ(out, c.want);
  }
  p.read_pixels({}, {});  // nothing to read: no request, no harm
}

TEST(X11Backend, ColourKeyShowsAndPassesClicksToWhatLiesBelow) {
  X11Platform p;
  RecordingHost host;
  const WindowId below = shown(p, host, desc("Below", 200, 200, 120, 60), rgb(0, 160, 0));
  WindowDesc d = desc("Strip", 210, 210, 100, 40);
  d.color_key = true;
  d.topmost = true;
  const WindowId strip = p.create_window(d);
  Bitmap frame(100, 40, opaque(kMaroon));
  fill_rect(frame, 0, 0, 10, 40, opaque(rgb(0, 0, 200)));
  p.present(strip, frame);
  p.show_window(strip, true);
  ASSERT_TRUE(host.run_until(p, [&] { return p.read_pixel(215, 220) == rgb(0, 0, 200); }));
  EXPECT_EQ(p.read_pixel(260, 220), rgb(0, 160, 0));

  // The key colour moves: the pixel it uncovers shows what lies below at once.
  Bitmap moved(100, 40, opaque(kMaroon));
  fill_rect(moved, 10, 0, 10, 40, opaque(rgb(0, 0, 200)));
  p.present(strip, moved);
  EXPECT_EQ(p.read_pixel(215, 220), rgb(0, 160, 0));
  EXPECT_EQ(p.read_pixel(225, 220), rgb(0, 0, 200));

  // Clicks on the key colour reach the window below; on the picture, the strip.
  auto click = [](int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  };
  click(270, 225);
  ASSERT_TRUE(host.run_until(p, [&] { return host.mouse.size() >= 2; }));
  EXPECT_EQ(host.mouse[0].w, below);
  EXPECT_EQ(host.mouse[0].at, (Point{70, 25}));
  EXPECT_TRUE(host.mouse[0].down);
  host.mouse.clear();
  click(225, 225);
  ASSERT_TRUE(host.run_until(p, [&] { return host.mouse.size() >= 2; }));
  EXPECT_EQ(host.mouse[0].w, strip);
  EXPECT_EQ(host.mouse[0].b, MouseButton::Left);
  EXPECT_EQ(host.mouse[0].at, (Point{15, 15}));
  EXPECT_FALSE(host.mouse[1].down);
}

TEST(X11Backend, ForegroundWindowRectAndClassThroughTheManagersFrame) {
  X11Platform p;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("TFormTest", 300, 260, 150, 50), rgb(1, 2, 3));
  p.activate_window(w);
  ASSERT_TRUE(host.run_until(p, [&] { return p.foreground_window() == w; }));
  Rect r;
  ASSERT_TRUE(p.window_rect(w, r));
  EXPECT_EQ(r, (Rect{300, 260, 450, 310}));
  EXPECT_EQ(p.class_name(w), "TFormTest");
  EXPECT_EQ(p.class_name(0), "");
  EXPECT_FALSE(p.window_rect(0, r));
}

TEST(X11Backend, KeysReachTheFocusedWindowAsVirtualKeys) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("KeyTarget", 100, 400, 80, 40), rgb(9, 9, 9));
  p.activate_window(w);
  ASSERT_TRUE(host.run_until(p, [&] { return p.foreground_window() == w; }));
  ASSERT_TRUE(host.run_until(p, [&] { return input_focus() == w; }))
      << "window " << w << ", X input focus " << input_focus();
  keyboard.key_event(kVkF11, false);
  keyboard.key_event(kVkF11, true);
  ASSERT_TRUE(host.run_until(p, [&] { return host.keys.size() >= 2; }))
      << "window " << w << ", X input focus " << output_of("xdotool getwindowfocus") << ", active "
      << output_of("xdotool getactivewindow");
  EXPECT_EQ(host.keys[0].w, w);
  EXPECT_EQ(host.keys[0].vk, kVkF11);
  EXPECT_TRUE(host.keys[0].down);
  EXPECT_FALSE(host.keys[1].down);
}

// Moves the pointer and waits until the server has it there.
void move_pointer(Display* dpy, int x, int y) {
  xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  for (std::int64_t tries = deadline_ms(10000) / 10; tries > 0; --tries) {
    Window root = 0;
    Window child = 0;
    int rx = 0;
    int ry = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask);
    if (rx == x && ry == y) return;
    usleep(10000);
  }
  ADD_FAILURE() << "the pointer did not reach " << x << "," << y;
}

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

// The pointer's picture as the server shows it.
std::vector<unsigned long> cursor_image(Display* dpy) {
  XSync(dpy, False);
  XFixesCursorImage* c = XFixesGetCursorImage(dpy);
  if (c == nullptr) return {};
  std::vector<unsigned long> image{c->width, c->height, c->xhot, c->yhot};
  image.insert(image.end(), c->pixels, c->pixels + std::size_t{c->width} * c->height);
  XFree(c);
  return image;
}

TEST(X11Backend, AWindowsHandCursorShowsWhileThePointerIsOverIt) {
  X11Platform p;
  RecordingHost host;
  Display* probe = XOpenDisplay(nullptr);
  const WindowId w = shown(p, host, desc("CursorTest", 400, 300, 60, 40), rgb(5, 5, 5));
  move_pointer(probe, 430, 320);
  const auto arrow = cursor_image(probe);
  ASSERT_FALSE(arrow.empty());
  p.set_cursor(w, Cursor::Hand);
  ASSERT_TRUE(host.run_until(p, [&] { return cursor_image(probe) != arrow; }))
      << "shown at once, the pointer resting over the window";
  const auto hand = cursor_image(probe);
  move_pointer(probe, 200, 200);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == arrow; }))
      << "only over the window";
  move_pointer(probe, 420, 310);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == hand; }));
  p.set_cursor(w, Cursor::Arrow);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == arrow; }));
  XCloseDisplay(probe);
}

// Every sound device of this process is ALSA's file plugin over its null
// device: what a cue plays lands in a file, on any machine.
std::filesystem::path sound_dir() {
  return std::filesystem::temp_directory_path() / ("bk-x11-alsa-" + std::to_string(getpid()));
}
std::filesystem::path played_file() {
  return sound_dir() / "played.raw";
}

class SoundToFile : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::create_directories(sound_dir());
    std::ofstream(sound_dir() / ".asoundrc")
        << "pcm.!default { type file; slave.pcm \"null\"; file \"" << played_file().string()
        << "\"; format \"raw\" }\n";
    // ALSA reads ~/.asoundrc when the first device opens.
    setenv("HOME", sound_dir().c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(sound_dir()); }
};
const ::testing::Environment* const kSoundToFile =
    ::testing::AddGlobalTestEnvironment(new SoundToFile);

TEST(X11Backend, WindowAtAPointIsTheTopmostOtherProgramsWithTheForegroundsId) {
  X11Platform p;
  X11Platform game;
  X11Platform editor;
  RecordingHost host;
  RecordingHost game_host;
  const WindowId g = shown(game, game_host, desc("Game", 200, 200, 300, 200), rgb(0, 90, 0));
  const WindowId e = shown(editor, game_host, desc("Editor", 400, 250, 200, 100), rgb(90, 0, 0));
  WindowDesc strip = desc("Strip", 220, 220, 60, 20);
  strip.topmost = true;
  const WindowId ours = shown(p, host, strip, rgb(0, 0, 90));
  EXPECT_EQ(p.other_window_at(230, 230), g) << "our strip lies above, the game below it";
  EXPECT_EQ(p.other_window_at(450, 300), e) << "the editor, raised last, covers the game";
  EXPECT_EQ(p.other_window_at(300, 350), g);
  EXPECT_EQ(p.other_window_at(50, 50), 0u) << "the bare desktop";
  EXPECT_EQ(game.other_window_at(230, 230), ours) << "to the game, our strip is another program's";

  // The foreground changes come as events, with the same ids. The manager
  // focused each window as it was mapped, the strip last; only once that has
  // come through can a foreground of g be told from g's own first focus.
  p.activate_window(ours);
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.foreground.empty() && host.foreground.back() == ours; }));
  EXPECT_EQ(p.foreground_window(), ours);
  game.activate_window(g);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == g; }));
  EXPECT_EQ(p.foreground_window(), g);
  editor.activate_window(e);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == e; }));
  EXPECT_EQ(p.foreground_window(), e);
  Rect r;
  EXPECT_TRUE(p.window_rect(g, r));
  game.destroy_window(g);
  game_host.settle(game);
  EXPECT_TRUE(host.run_until(p, [&] { return !p.window_rect(g, r); })) << "a closed window is gone";
  EXPECT_EQ(p.other_window_at(230, 230), 0u);
}

TEST(X11Backend, AReleasedHotkeyReachesTheWindowInFrontAndCanBeHadAgain) {
  X11Platform p;
  X11Platform editor;
  X11Platform keyboard;
  RecordingHost host;
  RecordingHost editor_host;
  const WindowId owner = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  const WindowId e = shown(editor, editor_host, desc("Editor", 100, 400, 80, 40), rgb(9, 9, 9));
  editor.activate_window(e);
  ASSERT_TRUE(editor_host.run_until(editor, [&] { return editor.foreground_window() == e; }));
  auto ctrl_s = [&] {
    keyboard.key_event(17, false);
    keyboard.key_event(kVkS, false);
    keyboard.key_event(kVkS, true);
    keyboard.key_event(17, true);
  };
  ASSERT_TRUE(p.register_hotkey(owner, 0xC003, kModControl | kModNoRepeat, kVkS));
  ctrl_s();
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 1; }));
  p.unregister_hotkey(owner, 0xC003);
  ctrl_s();
  ASSERT_TRUE(editor_host.run_until(editor, [&] {
    for (const auto& k : editor_host.keys)
      if (k.vk == kVkS && k.down) return true;
    return false;
  }));
  host.settle(p);
  EXPECT_EQ(host.hotkeys.size(), 1u) << "a released combination still reached us";
  ASSERT_TRUE(p.register_hotkey(owner, 0xC003, kModControl | kModNoRepeat, kVkS));
  ctrl_s();
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
}

TEST(X11Backend, AHeldHotkeyReportsOnceUnlessItAsksForRepeats) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  ASSERT_TRUE(p.register_hotkey(owner, 1, kModNoRepeat, kVkF12));
  ASSERT_TRUE(p.register_hotkey(owner, 2, 0, kVkF11));
  const auto count = [&](int id) {
    return std::count_if(host.hotkeys.begin(), host.hotkeys.end(),
                         [id](const auto& h) { return h.second == id; });
  };
  // The server repeats a held key after its delay: F11, registered without
  // kModNoRepeat, reports each repeat.
  keyboard.key_event(kVkF11, false);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(host.run_until(p, [&] { return count(2) > 3; })) << "the held key did not repeat";
  const auto held = std::chrono::steady_clock::now() - t0;
  keyboard.key_event(kVkF11, true);
  host.settle(p);
  // F12 held as long: one report.
  keyboard.key_event(kVkF12, false);
  host.run_for(p, std::chrono::duration_cast<std::chrono::milliseconds>(held).count() + 200);
  keyboard.key_event(kVkF12, true);
  host.settle(p);
  EXPECT_EQ(count(1), 1);
  // Pressed again after the release, it reports again.
  keyboard.key_event(kVkF12, false);
  keyboard.key_event(kVkF12, true);
  ASSERT_TRUE(host.run_until(p, [&] { return count(1) == 2; }));
}

TEST(X11Backend, ASecondCopyAsksTheFirstToComeForward) {
  X11Platform first;
  X11Platform second;
  RecordingHost host;
  EXPECT_TRUE(first.claim_single_instance());
  EXPECT_FALSE(second.claim_single_instance());
  ASSERT_TRUE(host.run_until(first, [&] { return host.second_instances == 1; }));
}

// Without a window manager (run by with_bare_display.sh): the stacking comes
// from the root's children, the foreground from focus events.
TEST(X11Bare, WindowAtAPointAndTheForegroundFromFocusEvents) {
  X11Platform p;
  X11Platform game;
  X11Platform editor;
  RecordingHost host;
  RecordingHost other_host;
  const WindowId g = shown(game, other_host, desc("Game", 200, 200, 300, 200), rgb(0, 90, 0));
  const WindowId e = shown(editor, other_host, desc("Editor", 400, 250, 200, 100), rgb(90, 0, 0));
  WindowDesc strip = desc("Strip", 220, 220, 60, 20);
  strip.topmost = true;
  shown(p, host, strip, rgb(0, 0, 90));
  EXPECT_EQ(p.other_window_at(230, 230), g);
  EXPECT_EQ(p.other_window_at(450, 300), e);
  EXPECT_EQ(p.other_window_at(50, 50), 0u);

  game.activate_window(g);
  ASSERT_TRUE(
      host.run_until(p, [&] { return !host.foreground.empty() && host.foreground.back() == g; }));
  EXPECT_EQ(p.foreground_window(), g);
  editor.activate_window(e);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == e; }));
  // A window that comes later is followed too.
  X11Platform late;
  RecordingHost late_host;
  const WindowId l = shown(late, late_host, desc("Late", 700, 600, 100, 100), rgb(9, 9, 9));
  host.settle(p);  // its creation seen: the window is watched
  late.activate_window(l);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == l; }));
  EXPECT_EQ(p.other_window_at(750, 650), l);
}

// --- Rootless XWayland (run by with_weston.sh): the root has no pixels, so
// a point is read from the window of another program under it. Elsewhere
// these tests have nothing to test and skip.

bool rootless(X11Platform& p) {
  return !p.unreadable_screen_cause().empty();
}

// Runs both loops (the game's too, so it paints) until `done` holds or the
// deadline (`limit_ms`, scaled) passes.
bool settle(X11Platform& p, RecordingHost& host, X11Platform& game, RecordingHost& game_host,
            const std::function<bool()>& done, std::int64_t limit_ms = 10000) {
  for (std::int64_t waited = 0; waited < deadline_ms(limit_ms); waited += 40) {
    if (done()) return true;
    game_host.run_until(game, done, 20);
    host.run_until(p, done, 20);
  }
  return done();
}

TEST(X11Rootless, ReadsTheWindowOfAnotherProgramUnderEachPoint) {
  X11Platform p;
  if (!rootless(p)) GTEST_SKIP() << "the root can be read here";
  X11Platform game;  // another connection: another program's window
  RecordingHost host;
  RecordingHost game_host;
  constexpr Color kTop = rgb(40, 80, 120);
  constexpr Color kBottom = rgb(120, 80, 40);
  const WindowId g = game.create_window(desc("Game", 200, 200, 200, 100));
  Bitmap picture(200, 100, opaque(kTop));
  fill_rect(picture, 0, 50, 200, 50, opaque(kBottom));
  game.present(g, picture);
  game.show_window(g, true);
  // The compositor's manager puts a window where it first asked to be, in
  // its own time.
  Rect at;
  ASSERT_TRUE(settle(p, host, game, game_host,
                     [&] {
                       return game.window_rect(g, at) && at == Rect{200, 200, 400, 300} &&
                              p.read_pixel(at.left + 10, at.top + 10) == kTop;
                     }))
      << "the game window never read at 200,200: " << at.left << "," << at.top;
  const Rect desk = p.desktop_rect();

  // One call: both halves, close together and apart, a point where no X
  // window is and one off the desktop.
  const std::vector<Point> points = {{at.left + 5, at.top + 5},
                                     {desk.right - 3, desk.bottom - 3},
                                     {at.left + 190, at.top + 90},
                                     {-4, at.top},
                                     {at.left + 6, at.top + 60}};
  std::vector<Color> out(points.size());
  p.read_pixels(points, out);
  EXPECT_EQ(out, (std::vector<Color>{kTop, CLR_INVALID, kBottom, CLR_INVALID, kBottom}));

  // Our own see-through window over the game is never read: its picture
  // shows only to the user.
  WindowDesc strip = desc("Strip", at.left, at.top + 20, 100, 20);
  strip.color_key = true;
  strip.topmost = true;
  strip.no_activate = true;
  const WindowId s = p.create_window(strip);
  Bitmap blue(100, 20, opaque(kMaroon));
  fill_rect(blue, 0, 0, 50, 20, opaque(rgb(0, 0, 255)));
  p.present(s, blue);
  // It places itself: mapped at once, with no manager in between.
  p.show_window(s, true);
  EXPECT_EQ(p.read_pixel(at.left + 10, at.top + 30), kTop);

  // The game goes away and comes back in another colour: the reads follow.
  game.show_window(g, false);
  EXPECT_TRUE(settle(p, host, game, game_host,
                     [&] { return p.read_pixel(at.left + 10, at.top + 10) == CLR_INVALID; }));
  game.destroy_window(g);
  const WindowId again = game.create_window(desc("Game", at.left, at.top, 200, 100));
  game.present(again, Bitmap(200, 100, opaque(rgb(7, 200, 9))));
  game.show_window(again, true);
  EXPECT_TRUE(settle(p, host, game, game_host, [&] {
    Rect r;
    return game.window_rect(again, r) && r == at &&
           p.read_pixel(r.left + 10, r.top + 10) == rgb(7, 200, 9);
  }));
}

TEST(X11Rootless, WindowsThatTakeNoFocusPlaceThemselvesAndLeaveItWithTheGame) {
  X11Platform p;
  if (!rootless(p)) GTEST_SKIP() << "the root can be read here";
  X11Platform game;
  RecordingHost host;
  RecordingHost game_host;
  // The foreground window's rectangle: the window as the user sees it, not
  // the compositor's frame with room for shadows around it. A new window
  // gets the focus; the manager places it in its own time.
  const WindowId g = game.create_window(desc("Game", 150, 120, 200, 100));
  game.present(g, Bitmap(200, 100, opaque(rgb(1, 2, 3))));
  game.show_window(g, true);
  Rect r;
  ASSERT_TRUE(settle(
      p, host, game, game_host,
      [&] {
        return p.foreground_window() == g && p.window_rect(g, r) && r == Rect{150, 120, 350, 220};
      }))
      << r.left << "," << r.top << " " << r.width() << "x" << r.height();

  // The manager moves no window on request and gives every window it maps
  // the focus, which it does not give back; ours move anyway and leave the
  // focus with the game, shown and hidden again.
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "a see-through strip" : "a notice");
    WindowDesc d = desc("Strip", 300, 320, 120, 24);
    d.color_key = key;
    d.alpha = key ? 255 : 215;
    d.topmost = true;
    d.no_activate = true;
    const WindowId s = p.create_window(d);
    p.present(s, Bitmap(120, 24, opaque(rgb(0, 0, 255))));
    p.move_window(s, 330, 340);
    p.show_window(s, true);
    EXPECT_TRUE(settle(p, host, game, game_host,
                       [&] {
                         return p.window_rect(s, r) && r == Rect{330, 340, 450, 364};
                       }))
        << r.left << "," << r.top;
    p.move_window(s, 360, 300);
    EXPECT_TRUE(settle(p, host, game, game_host,
                       [&] {
                         return p.window_rect(s, r) && r == Rect{360, 300, 480, 324};
                       }))
        << r.left << "," << r.top;
    EXPECT_EQ(p.foreground_window(), g);
    p.show_window(s, false);
    EXPECT_FALSE(host.run_until(
        p, [&] { return p.foreground_window() != g; }, 300))
        << "the focus went away with the window";
    p.destroy_window(s);
  }
}

// A 16-bit mono wave of `ms` at 8000 Hz; its samples, as they play, in `pcm`.
std::string write_wave(const std::string& path, int ms, std::string* pcm = nullptr) {
  const int rate = 8000;
  const int samples = rate * ms / 1000;
  std::string data;
  for (int i = 0; i < samples; ++i) {
    const auto v = static_cast<std::uint16_t>((i % 40) * 100 + i / 400);
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>(v >> 8));
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(static_cast<std::uint32_t>(36 + data.size()));
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(static_cast<std::uint32_t>(data.size()));
  f << data;
  if (pcm) *pcm = data;
  return path;
}

std::string played() {
  std::ifstream f(played_file(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The device opens at the loop's first pass after the file was opened (at
// start-up), so the first cue never waits for the audio system; a cue is
// written to it whole.
TEST(X11Backend, ACuesDeviceOpensBeforeItsFirstPlayAndTakesTheWholeCueAtOnce) {
  X11Platform p;
  RecordingHost host;
  std::filesystem::remove(played_file());
  std::string pcm;
  std::string error;
  auto cue = p.open_sound(write_wave((sound_dir() / "cue.wav").string(), 150, &pcm), error);
  ASSERT_NE(cue, nullptr);
  ASSERT_TRUE(host.run_until(p, [&] { return std::filesystem::exists(played_file()); }))
      << "opened before any play";
  EXPECT_EQ(played(), "");
  cue->play();
  ASSERT_TRUE(host.run_until(p, [&] { return played().size() >= pcm.size(); }));
  EXPECT_EQ(played(), pcm);
}

TEST(X11Backend, ACueLongerThanTheDevicesBufferIsWrittenAsItPlays) {
  X11Platform p;
  RecordingHost host;
  std::filesystem::remove(played_file());
  std::string pcm;
  std::string error;
  auto cue = p.open_sound(write_wave((sound_dir() / "long.wav").string(), 3000, &pcm), error);
  ASSERT_NE(cue, nullptr);
  cue->play();
  ASSERT_TRUE(host.run_until(p, [&] { return played().size() >= pcm.size(); }));
  EXPECT_EQ(played(), pcm);
}

TEST(X11Backend, SoundOpensWavesAndFollowsItsPlayback) {
  X11Platform p;
  RecordingHost host;
  const auto dir =
      std::filesystem::temp_directory_path() / ("bk-x11-sound-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_EQ(p.open_sound((dir / "missing.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The specified file could not be found.");
  std::ofstream((dir / "text.wav").string()) << "not a wave";
  error.clear();
  EXPECT_EQ(p.open_sound((dir / "text.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The file is not a valid wave file.");

  // Long enough that no stall of a busy machine lets it end between two looks.
  auto cue = p.open_sound(write_wave((dir / "cue.wav").string(), 2000), error);
  ASSERT_NE(cue, nullptr);
  EXPECT_EQ(cue->length_ms(), 2000);
  EXPECT_EQ(cue->position_ms(), 0);
  EXPECT_EQ(cue->play(), 0);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() > 0; }));
  const int early = cue->position_ms();
  EXPECT_LT(early, 2000);
  cue->play();  // still sounding: goes on, not from the start
  EXPECT_GE(cue->position_ms(), early);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() == cue->length_ms(); }));
  cue->play();  // at its end nothing sounds until a rewind
  EXPECT_EQ(cue->position_ms(), 2000);
  cue->seek_to_start();
  EXPECT_EQ(cue->position_ms(), 0);
  std::filesystem::remove_all(dir);
}

pid_t start_trayer() {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("trayer", "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
           "--width", "120", "--height", "24", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(X11Backend, TrayIconDocksAndComesBackWhenTheTrayRestarts) {
  X11Platform p;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("TrayOwner", 0, 0, 10, 10));
  Bitmap icon(48, 48, opaque(rgb(0, 180, 60)));
  pid_t trayer = start_trayer();
  // Trayer announces itself with MANAGER: the backend reports a new taskbar.
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  // The icon shows in the tray's corner (bottom right), green.
  const Rect desk = p.desktop_rect();
  auto icon_shown = [&] {
    for (int x = desk.right - 40; x < desk.right; ++x)
      for (int y = desk.bottom - 22; y < desk.bottom - 2; ++y)
        if (p.read_pixel(x, y) == rgb(0, 180, 60)) return true;
    return false;
  };
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));

  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
  host.tray.clear();
  trayer = start_trayer();
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));
  p.tray_delete(owner);
  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
}

}  // namespace
}  // namespace bk
