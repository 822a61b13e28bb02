// What the X11 backend's tests share: a host that records what the backend
// reports and runs its loop until a condition holds, a user's pointer and
// keyboard through xdotool, and windows made and shown. The tests run on a
// real display (with_desktop.sh: Xvfb, openbox and trayer; with_bare_display.sh;
// with_weston.sh). Every wait is for a condition, with a deadline that
// BARKEEP_DEADLINE_SCALE stretches on a slow machine (see tests/lib/desktop.sh).
#pragma once

#include <gtest/gtest.h>
// After GoogleTest, which has a type of the name Xlib takes for a macro.
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/x11/x11_platform.h"

namespace bk {

// `ms` times the deadline scale of the end-to-end tests.
inline std::int64_t deadline_ms(std::int64_t ms) {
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
inline void xdotool(std::vector<std::string> args) {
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
inline unsigned long input_focus() {
  static Display* const dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  return focus;
}

// The first line `command` prints, for failure messages.
inline std::string output_of(const char* command) {
  std::string out;
  if (FILE* f = popen(command, "r")) {
    char buf[256];
    if (std::fgets(buf, sizeof buf, f) != nullptr) out = buf;
    pclose(f);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

inline WindowDesc desc(const char* cls, int left, int top, int w, int h) {
  return WindowDesc{
      .class_name = cls, .caption = cls, .left = left, .top = top, .width = w, .height = h};
}

// Creates a topmost window in the colour key, its left `solid_width` pixels
// `solid`, and presents that picture; it does not show it.
inline WindowId keyed_strip(X11Platform& p, WindowDesc d, int solid_width, Color solid) {
  d.color_key = true;
  d.topmost = true;
  const WindowId w = p.create_window(d);
  Bitmap frame(d.width, d.height, opaque(kMaroon));
  fill_rect(frame, 0, 0, solid_width, d.height, opaque(solid));
  p.present(w, frame);
  return w;
}

// Creates, fills and shows a window; returns once its centre is on screen.
inline WindowId shown(X11Platform& p, RecordingHost& host, const WindowDesc& d, Color fill) {
  const WindowId w = p.create_window(d);
  p.present(w, Bitmap(d.width, d.height, opaque(fill)));
  p.show_window(w, true);
  const int x = d.left + d.width / 2;
  const int y = d.top + d.height / 2;
  EXPECT_TRUE(host.run_until(p, [&] { return p.read_pixel(x, y) == fill; }))
      << d.class_name << " did not come on screen";
  return w;
}

// Moves the pointer and waits until the server has it there.
inline void move_pointer(Display* dpy, int x, int y) {
  xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  for (std::int64_t tries = deadline_ms(10000) / 10; tries > 0; --tries) {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask);
    if (rx == x && ry == y) return;
    usleep(10000);
  }
  ADD_FAILURE() << "the pointer did not reach " << x << "," << y;
}

}  // namespace bk
