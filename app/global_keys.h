// The four system-wide hotkeys: two toggle keys for the monitoring switch,
// Ctrl+S to save the profile and Ctrl+L to load it.
#pragma once

#include <array>
#include <cstdint>

#include "app/profile_layout.h"
#include "controls/timer.h"
#include "monitor/game_window.h"
#include "monitor/monitoring_switch.h"
#include "ui/main_panel.h"

namespace bk {

class GlobalKeys {
 public:
  GlobalKeys(TForm4& panel, GameWindow& game, MonitoringSwitch& monitoring, ProfileLayout& profile);
  GlobalKeys(const GlobalKeys&) = delete;
  GlobalKeys& operator=(const GlobalKeys&) = delete;

  // The main panel's creation: the toggle keys from the settings file, then
  // the four hotkeys registered in order.
  void set_toggle_keys(const std::array<unsigned, 2>& keys) { toggle_keys_ = keys; }
  void register_hotkeys();

  // Holds the four combinations while the game (or one of our windows) is in
  // front or no game is known, and gives them back while another program is
  // in front, so it gets its Tab, Esc, Ctrl+S and Ctrl+L.
  void follow_game();

  // WM_HOTKEY on the main panel. A hotkey that acted while its key was
  // held is ignored until the key has been seen up, whatever the platform
  // makes of the keyboard's repeats.
  void dispatch(int id);

 private:
  // Esc as a toggle key while the help is in front: closes the help.
  bool closes_help(int id);
  void hold(bool on);
  // The hotkey may act: not a repeat of one whose key was never seen up.
  bool first_press(std::size_t i);
  // One look at a pressed key: let go once seen up in enough looks in a row.
  void seen_up(std::size_t i, bool down);
  void watch_releases();
  unsigned key_of(std::size_t i) const;

  TForm4& panel_;
  GameWindow& game_;
  MonitoringSwitch& monitoring_;
  ProfileLayout& profile_;
  std::array<unsigned, 2> toggle_keys_{kVkTab, kVkEscape};
  std::array<std::uint16_t, 4> atoms_{};
  std::array<bool, 4> registered_{};
  bool ready_ = false;  // atoms made at the panel's creation
  bool held_ = false;
  // Acted while its key was down, which has not been seen up since.
  std::array<bool, 4> pressed_{};
  // Looks in a row that found a pressed key up: X's auto-repeat reaches Wine
  // as release and press pairs, and one look can fall between the two.
  std::array<int, 4> seen_up_{};
  Timer release_watch_;
};

}  // namespace bk
