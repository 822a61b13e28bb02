// The practice target's window on any desktop: ticks the game, shows it,
// turns F10..F12 into potions and Space into a pause of the drain, moves on
// a left-button drag and ends on a close request or when the duration is
// over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "tools/practice/practice_game.h"
#include "tools/practice/practice_options.h"

namespace practice {

// Replaces file `to` by `from` in one step; each desktop has its own call.
using ReplaceFile = bool (*)(const std::string& from, const std::string& to);

// Where the desktops' targets behave differently.
struct HostTraits {
  ReplaceFile replace_file = nullptr;
  // Rewrites the report after every key it acts on, for a watcher that
  // waits for a potion or cannot ask the target to end and write it.
  bool report_each_key = false;
  // Shows the game at every time report, not only once a tick.
  bool present_every_report = false;
};

// Writes beside and replaces, so a reader never sees half a report.
bool write_report_file(const std::string& path, const std::string& text, ReplaceFile replace);

class PracticeHost : public bk::Host {
 public:
  // Creates, draws and shows the window.
  PracticeHost(bk::Platform& platform, const Options& o, const HostTraits& traits);

  bk::WindowId window() const { return window_; }
  std::int64_t run_ms() const { return now_ - start_; }
  // The report as of now into the --report file.
  bool write_report() const;

  void on_time(std::int64_t now_ms) override;
  std::optional<std::int64_t> next_deadline() const override;
  bool running() const override { return running_; }
  void on_mouse_down(bk::WindowId w, bk::MouseButton b, bk::Point, unsigned) override;
  void on_mouse_up(bk::WindowId, bk::MouseButton, bk::Point, unsigned) override {}
  void on_mouse_move(bk::WindowId, bk::Point, unsigned) override {}
  void on_mouse_wheel(bk::WindowId, int, bk::Point, unsigned) override {}
  void on_close_request(bk::WindowId) override { running_ = false; }
  void on_moved(bk::WindowId, bk::Point) override {}
  void on_expose(bk::WindowId) override;
  void on_hotkey(bk::WindowId, int) override {}
  void on_tray(bk::TrayEvent) override {}
  void on_key(bk::WindowId, unsigned vk, bool down) override;

 protected:
  void stop() { running_ = false; }

 private:
  static constexpr std::int64_t kTickMs = 100;
  static constexpr unsigned kVkSpace = 0x20;
  bk::Platform& platform_;
  Options options_;
  HostTraits traits_;
  Game game_;
  bk::WindowId window_ = 0;
  std::int64_t start_ = -1;
  std::int64_t now_ = 0;
  std::int64_t next_draw_ = 0;
  bool running_ = true;
};

}  // namespace practice
