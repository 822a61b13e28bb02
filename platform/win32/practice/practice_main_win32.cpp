// BarkeepPractice.exe: the stand-in game window on Windows, where synthetic
// keys reach only Windows programs.
//   BarkeepPractice [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//                   [--report FILE] [--geometry +X+Y]
// F10, F11 and F12 reaching the window refill CP, HP and MP by 30 %.
// A left-button drag moves the window. The report (key=value lines) is
// written after every potion key and when the window closes or the
// duration ends.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

// After the platform headers: <windows.h> defines CLR_INVALID.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include "tools/practice/practice_game.h"

namespace {

struct Options {
  std::uint32_t seed = 1;
  std::array<double, 3> drain = {3.0, 3.0, 3.0};
  double duration_s = 0;  // 0: until closed
  std::string report;
  int x = 100;
  int y = 100;
};

constexpr char kUsage[] =
    "usage: BarkeepPractice [--seed N] [--drain P | --drain CP,HP,MP]\n"
    "                       [--duration SECONDS] [--report FILE] [--geometry +X+Y]";

bool parse_drain(const std::string& text, std::array<double, 3>& out) {
  std::array<double, 3> v{};
  int n = 0;
  std::size_t pos = 0;
  for (;;) {
    if (n == 3) return false;
    const std::size_t comma = text.find(',', pos);
    const std::string part = text.substr(pos, comma == std::string::npos ? comma : comma - pos);
    char* end = nullptr;
    v[n] = std::strtod(part.c_str(), &end);
    if (part.empty() || *end != '\0' || v[n] < 0) return false;
    ++n;
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  if (n == 2) return false;
  if (n == 1) v[1] = v[2] = v[0];
  out = v;
  return true;
}

bool parse_geometry(const std::string& text, int& x, int& y) {
  int nx = 0;
  int ny = 0;
  char sx = 0;
  char sy = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%c%d%c%d%c", &sx, &nx, &sy, &ny, &rest) != 4) return false;
  if ((sx != '+' && sx != '-') || (sy != '+' && sy != '-')) return false;
  x = sx == '-' ? -nx : nx;
  y = sy == '-' ? -ny : ny;
  return true;
}

std::optional<Options> parse(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& arg = args[i];
    const std::string& value = args[i + 1];
    char* end = nullptr;
    if (arg == "--seed") {
      o.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), &end, 10));
      if (*end != '\0') return std::nullopt;
    } else if (arg == "--drain") {
      if (!parse_drain(value, o.drain)) return std::nullopt;
    } else if (arg == "--duration") {
      o.duration_s = std::strtod(value.c_str(), &end);
      if (*end != '\0' || o.duration_s < 0) return std::nullopt;
    } else if (arg == "--report") {
      o.report = value;
    } else if (arg == "--geometry") {
      if (!parse_geometry(value, o.x, o.y)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

bool write_report(const std::string& path, const std::string& text) {
  // Written beside and moved over, so a reader never sees half a report.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  return MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

class PracticeHost : public bk::Host {
 public:
  PracticeHost(bk::Win32Platform& platform, const Options& o)
      : platform_(platform), options_(o), game_(o.drain, o.seed) {
    bk::WindowDesc d;
    d.class_name = "BarkeepPractice";
    d.caption = "Barkeep practice";
    d.left = o.x;
    d.top = o.y;
    d.width = practice::kWindowWidth;
    d.height = practice::kWindowHeight;
    window_ = platform_.create_window(d);
    platform_.present(window_, game_.draw());
    platform_.show_window(window_, true);
    platform_.activate_window(window_);
  }

  std::int64_t run_ms() const { return now_ - start_; }
  const practice::Game& game() const { return game_; }

  void on_time(std::int64_t now_ms) override {
    if (start_ < 0) start_ = now_ms;
    now_ = now_ms;
    game_.advance(run_ms());
    if (options_.duration_s > 0 &&
        run_ms() >= static_cast<std::int64_t>(options_.duration_s * 1000)) {
      running_ = false;
    }
    if (run_ms() >= next_draw_) {
      next_draw_ = run_ms() - run_ms() % kTickMs + kTickMs;
      platform_.present(window_, game_.draw());
    }
  }
  std::optional<std::int64_t> next_deadline() const override {
    if (start_ < 0) return std::nullopt;
    return start_ + next_draw_;
  }
  bool running() const override { return running_; }
  void on_mouse_down(bk::WindowId w, bk::MouseButton b, bk::Point, unsigned) override {
    if (b == bk::MouseButton::Left) platform_.begin_move_drag(w);
  }
  void on_mouse_up(bk::WindowId, bk::MouseButton, bk::Point, unsigned) override {}
  void on_mouse_move(bk::WindowId, bk::Point, unsigned) override {}
  void on_mouse_wheel(bk::WindowId, int, bk::Point, unsigned) override {}
  void on_close_request(bk::WindowId) override { running_ = false; }
  void on_moved(bk::WindowId, bk::Point) override {}
  void on_expose(bk::WindowId) override { platform_.present(window_, game_.draw()); }
  void on_hotkey(bk::WindowId, int) override {}
  void on_tray(bk::TrayEvent) override {}
  void on_key(bk::WindowId, unsigned vk, bool down) override {
    if (!down || vk < bk::kVkF10 || vk > bk::kVkF12) return;
    game_.potion(static_cast<int>(vk - bk::kVkF10), run_ms());
    platform_.present(window_, game_.draw());
    // Kept current, so a watcher sees each potion as it comes.
    if (!options_.report.empty()) write_report(options_.report, game_.report(run_ms()));
  }

 private:
  static constexpr std::int64_t kTickMs = 100;
  bk::Win32Platform& platform_;
  Options options_;
  practice::Game game_;
  bk::WindowId window_ = 0;
  std::int64_t start_ = -1;
  std::int64_t now_ = 0;
  std::int64_t next_draw_ = 0;
  bool running_ = true;
};

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::optional<Options> options = parse(arguments());
  if (!options) {
    MessageBoxA(nullptr, kUsage, "BarkeepPractice", MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  bk::Win32Platform platform;
  PracticeHost host(platform, *options);
  platform.run(host);
  if (!options->report.empty() &&
      !write_report(options->report, host.game().report(host.run_ms()))) {
    MessageBoxA(nullptr, ("cannot write " + options->report).c_str(), "BarkeepPractice",
                MB_OK | MB_ICONSTOP);
    return 1;
  }
  return 0;
}
