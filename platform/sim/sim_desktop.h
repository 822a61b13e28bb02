// The simulated desktop: a full backend with a virtual clock, a virtual
// screen and recorded output, for tests and for drawing screenshots.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace bk {

class SimDesktop : public Platform {
 public:
  struct Window {
    WindowDesc desc;
    int left = 0;
    int top = 0;
    bool visible = false;
    bool external = false;  // another program's window (the "game")
    Bitmap frame;
    std::uint64_t z = 0;  // higher is nearer the top within its band
    int dpi = kBaseDpi;   // of the screen it lies on
  };
  struct KeyEvent {
    std::int64_t time;
    unsigned vk;
    bool up;
    WindowId focus;  // the window that had the keyboard focus
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
  };
  struct MessageBox {
    std::int64_t time;
    std::string title;
    std::string text;
  };
  struct UrlOpen {
    WindowId owner;
    std::string url;
  };
  struct SoundPlay {
    std::int64_t time;
    std::string path;
    int from_ms;     // position the cue went on from
    bool continued;  // it was still sounding: not restarted
  };
  struct Hotkey {
    WindowId window;
    int id;
    unsigned modifiers;
    unsigned vk;
  };
  struct Tray {
    bool present = false;
    int adds = 0;
    int modifies = 0;
    int deletes = 0;
    Bitmap icon;
  };

  // A screen of `dpi` dots per inch (kBaseDpi: ordinary; 192: twice as dense).
  explicit SimDesktop(int width = 1920, int height = 1080, int dpi = kBaseDpi);
  ~SimDesktop() override;

  // --- the test's side
  void attach(Host& host) { host_ = &host; }
  std::int64_t now() const { return now_; }
  // Moves the virtual clock on, firing timers in time order.
  void advance(std::int64_t ms);

  // The user changes the screen's DPI: every window is told.
  void set_dpi(int dpi);
  // One window moves onto a screen of another DPI.
  void set_window_dpi(WindowId w, int dpi);
  int dpi() const { return dpi_; }

  // The picture under every window (the game); its size is the desktop's.
  Bitmap& desktop() { return desktop_; }
  void fill_desktop(int x, int y, int w, int h, Color c);
  // What a real screen shows at a point, our windows composited on top.
  Color screen_pixel(int x, int y) const;
  Bitmap screenshot() const;
  // PNG for a path ending in ".png", BMP otherwise.
  bool write_screenshot(const std::string& path) const;
  bool write_window(WindowId w, const std::string& path) const;

  // Mouse, in screen coordinates.
  void mouse_move(int x, int y);
  void mouse_down(MouseButton b = MouseButton::Left);
  void mouse_up(MouseButton b = MouseButton::Left);
  void click(int x, int y, MouseButton b = MouseButton::Left);
  void wheel(int delta);
  Point pointer() const { return pointer_; }
  // The window the mouse reaches at a point: the topmost shown window whose
  // pixel there is not see-through; 0 for the desktop.
  WindowId window_at(int x, int y) const;

  // A key pressed by the user: a registered hotkey reaches its window,
  // anything else the foreground window.
  void press_key(unsigned vk, unsigned modifiers = 0);
  // Another program holds this combination.
  void take_hotkey(unsigned modifiers, unsigned vk);
  const std::vector<KeyEvent>& key_events() const { return key_events_; }
  const std::vector<unsigned>& keys_to_foreground() const { return keys_to_foreground_; }
  void clear_key_events() { key_events_.clear(); }
  const std::vector<Hotkey>& hotkeys() const { return hotkeys_; }

  // Another program's window, shown; and the foreground window.
  WindowId add_external_window(const std::string& class_name, Rect rect);
  void set_external_rect(WindowId w, Rect rect);
  void set_foreground(WindowId w) { foreground_ = w; }

  const std::map<WindowId, Window>& windows() const { return windows_; }
  const Window* window(WindowId w) const;
  // Our window of a class, or 0.
  WindowId find_class(const std::string& class_name) const;
  bool has_taskbar_button() const { return app_window_visible_; }
  // Bottom to top.
  std::vector<WindowId> stacking() const;

  const std::vector<MessageBox>& message_boxes() const { return message_boxes_; }
  const std::vector<UrlOpen>& urls() const { return urls_; }
  const std::vector<SoundPlay>& sounds() const { return sounds_; }
  const Tray& tray() const { return tray_; }
  void tray_event(TrayEvent e);
  // The panel host restarts: the icon is gone until the program adds it again.
  void restart_taskbar();

  void set_executable_path(std::string path) { exe_path_ = std::move(path); }
  // Points read, and platform calls that read them.
  int pixel_reads() const { return pixel_reads_; }
  int pixel_read_calls() const { return pixel_read_calls_; }
  struct PixelRead {
    std::int64_t time;
    std::vector<Point> points;
  };
  const std::vector<PixelRead>& read_log() const { return read_log_; }
  void clear_read_log() { read_log_.clear(); }
  // A screen that cannot be read (a game no reader of this kind can see):
  // points in `area` (all of the desktop by default) read CLR_INVALID and
  // `cause` explains why. Empty: readable again.
  void set_unreadable(std::string cause) { set_unreadable(std::move(cause), desktop_rect()); }
  void set_unreadable(std::string cause, Rect area) {
    unreadable_cause_ = std::move(cause);
    unreadable_area_ = area;
  }

  // --- Platform
  WindowId app_window() override { return kAppWindow; }
  WindowId create_window(const WindowDesc& desc) override;
  void destroy_window(WindowId w) override;
  void set_caption(WindowId w, const std::string& caption) override;
  void move_window(WindowId w, int left, int top) override;
  void show_window(WindowId w, bool visible) override;
  void present(WindowId w, const Bitmap& frame) override;
  int window_dpi(WindowId w) override;
  void begin_move_drag(WindowId w) override;
  void hide_app_window() override { app_window_visible_ = false; }
  Rect desktop_rect() override { return {0, 0, desktop_.width, desktop_.height}; }
  Rect screen_rect() override { return desktop_rect(); }
  void read_pixels(std::span<const Point> points, std::span<Color> out) override;
  std::string unreadable_screen_cause() override { return unreadable_cause_; }
  void key_event(unsigned vk, bool up) override;
  std::uint16_t global_add_atom(const std::string& name) override;
  bool register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) override;
  WindowId foreground_window() override { return foreground_; }
  bool window_rect(WindowId w, Rect& out) override;
  std::string class_name(WindowId w) override;
  void open_url(WindowId owner, const std::string& url) override;
  void tray_add(WindowId owner, const Bitmap& icon) override;
  void tray_modify(WindowId owner, const Bitmap& icon) override;
  void tray_delete(WindowId owner) override;
  std::unique_ptr<SoundDevice> open_sound(const std::string& path, std::string& error) override;
  void error_box(const std::string& title, const std::string& text) override;
  std::string executable_path() override { return exe_path_; }
  std::uint64_t performance_counter() override;
  // Attaches the host; the test then drives the clock with advance().
  int run(Host& host) override;

  static constexpr WindowId kAppWindow = 1;

 private:
  class Sound;
  friend class Sound;
  void report_time();
  Color composite(int x, int y, std::size_t from) const;
  Point client_of(WindowId w, Point screen) const;
  void raise(Window& w);

  Host* host_ = nullptr;
  std::int64_t now_ = 0;
  Bitmap desktop_;
  int dpi_;
  std::map<WindowId, Window> windows_;
  WindowId next_window_ = 100;
  WindowId next_external_ = 1000000;
  std::uint64_t next_z_ = 1;
  bool app_window_visible_ = true;
  WindowId foreground_ = 0;

  Point pointer_;
  WindowId capture_ = 0;
  unsigned buttons_ = 0;
  WindowId dragging_ = 0;
  Point drag_anchor_;

  std::map<std::string, std::uint16_t> atoms_;
  std::vector<Hotkey> hotkeys_;
  std::vector<std::pair<unsigned, unsigned>> taken_hotkeys_;
  std::vector<KeyEvent> key_events_;
  std::vector<unsigned> keys_to_foreground_;
  std::vector<MessageBox> message_boxes_;
  std::vector<UrlOpen> urls_;
  std::vector<SoundPlay> sounds_;
  Tray tray_;
  std::string exe_path_ = "/nonexistent/Barkeep.exe";
  std::uint64_t counter_calls_ = 0;
  int pixel_reads_ = 0;
  int pixel_read_calls_ = 0;
  std::vector<PixelRead> read_log_;
  std::string unreadable_cause_;
  Rect unreadable_area_;
};

}  // namespace bk
