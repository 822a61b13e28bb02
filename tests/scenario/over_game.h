// Barkeep over a game on the simulated desktop: HP's strip over the game,
// its reference the full bar, a profile loaded and monitoring on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/harness.h"

namespace bk::test {

inline constexpr Color kFull = rgb(200, 30, 40);
inline constexpr Color kDrained = rgb(35, 35, 35);
inline constexpr Rect kGameRect{100, 50, 900, 650};
inline constexpr Rect kEditorRect{1000, 100, 1600, 700};

// HP on, its strip over the game, its reference the full bar; `options`
// follows as the file's last lines.
inline std::string profile(const std::string& options, int hp_int = 300) {
  return "[cp_hp_mp]\ncp_on=false\nhp_on=true\nmp_on=false\n"
         "[interval]\ncp_int=300\nhp_int=" +
         std::to_string(hp_int) + "\nmp_int=1000\n[colors]\nhp_color=" + colour_text(kFull) +
         "\n[coordinate_system]\nhp_lvl=80\nhp_top=100\nhp_left=100\n" + options;
}

struct GameAndEditor {
  WindowId game = 0;
  WindowId editor = 0;
};

// Past the logo, the bars full, the game and an editor beside it, and
// Ctrl+L pressed in the game (at 8600 ms).
inline GameAndEditor load_over_game(Harness& h) {
  h.skip_logo();
  h.desk.fill_desktop(0, 0, 1920, 1080, kFull);
  GameAndEditor w;
  w.game = h.desk.add_external_window("GameClass", kGameRect);
  w.editor = h.desk.add_external_window("Notepad", kEditorRect);
  h.desk.set_foreground(w.game);
  h.desk.press_key(kVkL, kModControl);
  return w;
}

// Barkeep over a game: the profile loaded with the game in front at 8600 ms,
// monitoring on at once.
struct OverGame {
  explicit OverGame(const std::string& config) : h(Options::with_config(config)) {
    const GameAndEditor w = load_over_game(h);
    game = w.game;
    editor = w.editor;
    h.desk.press_key(kVkTab);
  }
  Channel& hp() { return h.p.monitor->channel(kHP); }
  void hp_bar(Color c) {
    const Point s = hp().bar.sample_point();
    h.desk.fill_desktop(s.x, s.y, 1, 1, c);
  }
  // Moves the clock to `ms` after the desktop's start.
  void at(std::int64_t ms) { h.desk.advance(ms - h.desk.elapsed()); }
  // When F11 went down, in ms after the desktop's start.
  std::vector<std::int64_t> f11_downs() const {
    std::vector<std::int64_t> out;
    for (const auto& e : h.desk.key_events()) {
      if (e.vk == kVkF11 && !e.up) out.push_back(e.time - h.desk.time_at(0));
    }
    return out;
  }
  // The instants the screen was read at, in ms after the desktop's start.
  std::vector<std::int64_t> read_times() const {
    std::vector<std::int64_t> out;
    for (const auto& r : h.desk.read_log()) out.push_back(r.time - h.desk.time_at(0));
    return out;
  }

  Harness h;
  WindowId game = 0;
  WindowId editor = 0;
};

}  // namespace bk::test
