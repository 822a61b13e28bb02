// The four system-wide hotkeys: two toggle keys for the monitoring switch,
// Ctrl+S to save the profile and Ctrl+L to load it, relative to the window
// in front (the game window).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "monitor/channels.h"
#include "settings/profile_file.h"
#include "ui/side_windows.h"

namespace bk {

class Hotkeys {
 public:
  Hotkeys(Monitor& monitor, TForm4& panel);
  Hotkeys(const Hotkeys&) = delete;
  Hotkeys& operator=(const Hotkeys&) = delete;

  // The main panel's creation: the settings file beside the executable, the
  // toggle keys read from it, the four hotkeys registered in order.
  void open_settings();
  void read_toggle_keys();
  // The [options] section, into the monitor: at start and with every load.
  void read_options();
  void register_hotkeys();

  // Holds the four combinations while the game (or one of our windows) is in
  // front or no game is known, and gives them back while another program is
  // in front, so it gets its Tab, Esc, Ctrl+S and Ctrl+L.
  void follow_game();
  bool held() const { return held_; }

  // WM_HOTKEY on the main panel. A hotkey that acted while its key was
  // held is ignored until the key has been seen up, whatever the platform
  // makes of the keyboard's repeats.
  void dispatch(int id);

  void toggle_monitoring();
  void TfixintTimer();
  void save_profile();
  void load_profile();

  ProfileFile* settings() const { return settings_.get(); }
  Point origin() const { return origin_; }
  unsigned toggle_key(int i) const { return toggle_keys_[static_cast<std::size_t>(i)]; }
  const std::array<std::uint16_t, 4>& atoms() const { return atoms_; }

  // Flashed after a save or a load; created after the panel.
  TForm6* notice = nullptr;

 private:
  // Reads the foreground window; false when it is one of our bar windows or the panel.
  bool read_foreground();
  // Esc as a toggle key while the help is in front: closes the help.
  bool closes_help(int id);
  // The settings file holds at least one key of the profile.
  bool holds_profile() const;
  void hold(bool on);
  // The hotkey may act: not a repeat of one whose key was never seen up.
  bool first_press(std::size_t i);
  void watch_releases();
  unsigned key_of(std::size_t i) const;

  Monitor& monitor_;
  TForm4& panel_;
  std::unique_ptr<ProfileFile> settings_;
  std::array<unsigned, 2> toggle_keys_{kVkTab, kVkEscape};
  std::array<std::uint16_t, 4> atoms_{};
  std::array<bool, 4> registered_{};
  bool ready_ = false;  // atoms made at the panel's creation
  bool held_ = false;
  bool make_folder_ = false;  // the settings' folder is made by the first save
  Point origin_{0, 0};
  // Acted while its key was down, which has not been seen up since.
  std::array<bool, 4> pressed_{};
  Timer release_watch_;
};

// "config.ini" in the folder of the executable.
std::string settings_path(const std::string& executable_path);

}  // namespace bk
