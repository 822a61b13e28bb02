// The Windows backend: Win32 windows drawn from DIB sections, GDI pixel
// reads, SendInput, RegisterHotKey, Shell_NotifyIcon and MCI sound.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace bk {

namespace win32 {
struct State;
}

// Each Win32Platform owns one State; its service and application windows keep that State's address
// in GWLP_USERDATA, and their procedures read it from there.
class Win32Platform : public Platform {
 public:
  // Which windows carry taskbar buttons: the application window (until
  // hide_app_window), as Barkeep wants; or each unowned form its own, with
  // its caption, the executable's icon and a Close that reaches the form.
  enum class Taskbar { AppWindow, OwnForms };

  // Creates the hidden service window and the application window, and throws std::runtime_error
  // when either cannot be made; with AppWindow the application window is shown, centred on the
  // primary screen.
  explicit Win32Platform(Taskbar taskbar = Taskbar::AppWindow);
  // Stops the foreground hooks and removes the tray icon before destroying both windows.
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  WindowId app_window() override;
  WindowId create_window(const WindowDesc& desc) override;
  void destroy_window(WindowId w) override;
  void set_caption(WindowId w, const std::string& caption) override;
  void move_window(WindowId w, int left, int top) override;
  void show_window(WindowId w, bool visible) override;
  void present(WindowId w, const Bitmap& frame) override;
  int window_dpi(WindowId w) override;
  void begin_move_drag(WindowId w) override;
  void set_cursor(WindowId w, Cursor c) override;
  void hide_app_window() override;
  Rect desktop_rect() override;
  Rect screen_rect() override;
  Rect work_area() override;

  void activate_window(WindowId w) override;
  WindowId other_window_at(int x, int y) override;
  bool watch_window(WindowId w) override;
  // The window's class name, then '|' and its process's image path when that process can be opened
  // and queried.
  std::string program_of(WindowId w) override;

  void read_pixels(std::span<const Point> points, std::span<Color> out) override;
  void key_event(unsigned vk, bool up) override;
  bool input_blocked(WindowId w) override;
  Cause input_blocked_cause() override;
  bool key_held(unsigned vk) override;

  std::uint16_t global_add_atom(const std::string& name) override;
  bool register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) override;
  void unregister_hotkey(WindowId w, int id) override;

  // Returns the window in front at once; when it differs from the host's last report, a posted
  // kForegroundCheck lets the loop tell the host later.
  WindowId foreground_window() override;
  // Tells the host directly through on_foreground, with no on_time before it.
  void refresh_foreground() override;
  bool window_rect(WindowId w, Rect& out) override;
  std::string class_name(WindowId w) override;

  void open_url(WindowId owner, const std::string& url) override;

  void tray_add(WindowId owner, const Bitmap& icon) override;
  void tray_modify(WindowId owner, const Bitmap& icon) override;
  void tray_delete(WindowId owner) override;
  void tray_set_tip(WindowId owner, const std::string& tip) override;

  std::unique_ptr<SoundDevice> open_sound(const std::string& path, std::string& error) override;

  void error_box(const std::string& title, const std::string& text) override;
  std::string executable_path() override;
  std::uint64_t performance_counter() override;
  std::int64_t monotonic_ms() override;
  // Restores the previous host on return, so run can be nested; returns WM_QUIT's wParam, or 0
  // once the host stops running.
  bool claim_single_instance() override;

  int run(Host& host) override;

 private:
  std::unique_ptr<win32::State> s_;
};

}  // namespace bk
