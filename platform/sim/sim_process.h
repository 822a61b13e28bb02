// Another program on a simulated desktop: a second copy of Barkeep started
// beside the first. Its windows, keys and clock are the desktop's; its own
// are only its Host and the windows it creates.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"

namespace bk {

class SimProcess : public Platform {
 public:
  explicit SimProcess(SimDesktop& desk) : desk_(desk), process_(desk.add_process()) {}

  // Attaches the program's host, as SimDesktop::attach does for the first.
  void attach(Host& host) { desk_.attach_process(process_, host); }
  int process() const { return process_; }

  WindowId app_window() override { return desk_.app_window(); }
  WindowId create_window(const WindowDesc& desc) override {
    return desk_.create_window_of(process_, desc);
  }
  void destroy_window(WindowId w) override { desk_.destroy_window(w); }
  void set_caption(WindowId w, const std::string& c) override { desk_.set_caption(w, c); }
  void move_window(WindowId w, int left, int top) override { desk_.move_window(w, left, top); }
  void show_window(WindowId w, bool visible) override { desk_.show_window(w, visible); }
  void present(WindowId w, const Bitmap& frame) override { desk_.present(w, frame); }
  int window_dpi(WindowId w) override { return desk_.window_dpi(w); }
  void begin_move_drag(WindowId w) override { desk_.begin_move_drag(w); }
  void set_cursor(WindowId w, Cursor c) override { desk_.set_cursor(w, c); }
  void hide_app_window() override { desk_.hide_app_window(); }
  Rect desktop_rect() override { return desk_.desktop_rect(); }
  Rect screen_rect() override { return desk_.screen_rect(); }
  void activate_window(WindowId w) override { desk_.activate_window(w); }
  WindowId other_window_at(int x, int y) override {
    return desk_.other_window_at_for(process_, x, y);
  }
  void read_pixels(std::span<const Point> points, std::span<Color> out) override {
    desk_.read_pixels(points, out);
  }
  std::string unreadable_screen_cause() override { return desk_.unreadable_screen_cause(); }
  void key_event(unsigned vk, bool up) override { desk_.key_event(vk, up); }
  std::int64_t monotonic_ms() override { return desk_.monotonic_ms(); }
  bool input_blocked(WindowId w) override { return desk_.input_blocked(w); }
  std::uint16_t global_add_atom(const std::string& name) override {
    return desk_.global_add_atom(name);
  }
  bool register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) override {
    return desk_.register_hotkey(w, id, modifiers, vk);
  }
  void unregister_hotkey(WindowId w, int id) override { desk_.unregister_hotkey(w, id); }
  WindowId foreground_window() override { return desk_.foreground_window(); }
  bool window_rect(WindowId w, Rect& out) override { return desk_.window_rect(w, out); }
  std::string class_name(WindowId w) override { return desk_.class_name(w); }
  void open_url(WindowId owner, const std::string& url) override { desk_.open_url(owner, url); }
  void tray_add(WindowId owner, const Bitmap& icon) override { desk_.tray_add(owner, icon); }
  void tray_modify(WindowId owner, const Bitmap& icon) override { desk_.tray_modify(owner, icon); }
  void tray_delete(WindowId owner) override { desk_.tray_delete(owner); }
  std::unique_ptr<SoundDevice> open_sound(const std::string& path, std::string& error) override {
    return desk_.open_sound(path, error);
  }
  void error_box(const std::string& title, const std::string& text) override {
    desk_.error_box(title, text);
  }
  std::string executable_path() override { return desk_.executable_path(); }
  std::uint64_t performance_counter() override { return desk_.performance_counter(); }
  bool claim_single_instance() override { return desk_.claim_instance(process_); }
  int run(Host& host) override {
    attach(host);
    return 0;
  }

 private:
  SimDesktop& desk_;
  int process_;
};

}  // namespace bk
