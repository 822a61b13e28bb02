// The program: six windows on one platform, driven by the platform's loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/platform.h"

namespace bk {

class Program;

// Runs Barkeep on a platform. The platform's loop reports time and events
// into it:
//   bk::App app(platform);
//   app.start();
//   return platform.run(app);
class App : public Host {
 public:
  explicit App(Platform& platform);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates the windows in their order and shows the main form.
  void start();

  Program& program() { return *program_; }

  // Host
  void on_time(std::int64_t now_ms) override;
  std::optional<std::int64_t> next_deadline() const override;
  bool running() const override;
  void on_mouse_down(WindowId w, MouseButton b, Point client, unsigned shift) override;
  void on_mouse_up(WindowId w, MouseButton b, Point client, unsigned shift) override;
  void on_mouse_move(WindowId w, Point client, unsigned shift) override;
  void on_mouse_wheel(WindowId w, int delta, Point client, unsigned shift) override;
  void on_close_request(WindowId w) override;
  void on_moved(WindowId w, Point top_left) override;
  void on_expose(WindowId w) override;
  void on_hotkey(WindowId w, int id) override;
  void on_tray(TrayEvent e) override;
  void on_dpi_changed(WindowId w, int dpi) override;
  void on_foreground(WindowId w) override;
  void on_window_gone(WindowId w) override;
  void on_window_moved(WindowId w) override;
  void on_second_instance() override;
  void on_restore() override;
  void on_key(WindowId w, unsigned vk, bool down) override;

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace bk
