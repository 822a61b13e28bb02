// One program on a simulated desktop, as its Platform: Barkeep itself, or
// a second copy started beside it. Its windows, keys and clock are the
// desktop's; its own are only its Host and the windows it creates.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"

namespace bk {

class SimProcess : public Platform {
 public:
  // The first program made on a desktop is its program 0.
  explicit SimProcess(SimDesktop& desk) : desk_(desk), process_(desk.add_process()) {}

  // Attaches the program's host; the test then drives the clock with
  // SimDesktop::advance().
  void attach(Host& host) { desk_.attach_process(process_, host); }
  int process() const { return process_; }

  // --- windows
  WindowId app_window() override { return SimDesktop::kAppWindow; }
  // Made at the top-left its description asks, on the desktop's DPI.
  WindowId create_window(const WindowDesc& desc) override;
  // Its size follows the picture's.
  void present(WindowId w, const Bitmap& frame) override;
  void destroy_window(WindowId w) override { desk_.destroy_window(w); }
  void set_caption(WindowId w, const std::string& caption) override;
  void move_window(WindowId w, int left, int top) override;
  // Shown, it comes to the top of its band.
  void show_window(WindowId w, bool visible) override;
  void activate_window(WindowId w) override { desk_.activate_window(w); }
  int window_dpi(WindowId w) override;
  // The window follows the pointer until the button goes up.
  void begin_move_drag(WindowId w) override;
  void set_cursor(WindowId w, Cursor c) override;
  void hide_app_window() override { desk_.app_window_visible_ = false; }
  Rect desktop_rect() override { return desk_.desktop_rect(); }
  Rect screen_rect() override;
  // The topmost shown window of any other program there.
  WindowId other_window_at(int x, int y) override;
  bool window_rect(WindowId w, Rect& out) override { return desk_.window_rect(w, out); }
  std::string class_name(WindowId w) override;
  // The window's class, or without one its executable (as X11 tells them).
  std::string program_of(WindowId w) override;
  bool watch_window(WindowId w) override;

  // --- screen and keyboard
  void read_pixels(std::span<const Point> points, std::span<Color> out) override;
  Cause unreadable_screen_cause() override { return desk_.unreadable_cause_; }
  void key_event(unsigned vk, bool up) override;
  bool input_blocked(WindowId w) override;
  Cause input_blocked_cause() override;
  bool key_held(unsigned vk) override;
  std::uint16_t global_add_atom(const std::string& name) override {
    return desk_.global_add_atom(name);
  }
  bool register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) override {
    return desk_.register_hotkey(w, id, modifiers, vk);
  }
  void unregister_hotkey(WindowId w, int id) override { desk_.unregister_hotkey(w, id); }
  WindowId foreground_window() override { return desk_.foreground_; }
  void refresh_foreground() override;

  // --- shell, tray, sound, clock
  void open_url(WindowId owner, const std::string& url) override;
  void tray_add(WindowId owner, const Bitmap& icon) override;
  void tray_modify(WindowId owner, const Bitmap& icon) override;
  void tray_delete(WindowId owner) override;
  void tray_set_tip(WindowId owner, const std::string& tip) override;
  std::unique_ptr<SoundDevice> open_sound(const std::string& path, std::string& error) override {
    return desk_.open_sound(path, error);
  }
  void error_box(const std::string& title, const std::string& text) override;
  std::string executable_path() override { return desk_.exe_path_; }
  std::uint64_t performance_counter() override;
  std::int64_t monotonic_ms() override { return desk_.now_; }
  bool claim_single_instance() override;
  // Attaches the host and reports the time, as a loop's first pass does.
  int run(Host& host) override;

 private:
  SimDesktop& desk_;
  int process_;
};

}  // namespace bk
