// The profile in config.ini: where the file lives (with its .bak), the
// toggle keys and [options] read from it, and the set-up that Ctrl+S saves
// and Ctrl+L loads, relative to the window in front (the game window).
#pragma once

#include <array>
#include <memory>

#include "monitor/channels.h"
#include "resources/language.h"
#include "settings/profile_file.h"
#include "ui/side_windows.h"

namespace bk {

class Profile {
 public:
  Profile(Monitor& monitor, TForm4& panel);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // The main panel's creation: the settings file, then what start reads from it.
  void open_settings();
  std::array<unsigned, 2> read_toggle_keys() const;
  // The [options] section, into the monitor: at start and with every load.
  void read_options();
  // The language of the pictures, read once, at start.
  Language read_language() const;

  void save_profile();
  void load_profile();

  // Flashed after a save or a load; created after the panel.
  TForm6* notice = nullptr;

 private:
  // Reads the foreground window; false when it is one of our bar windows or the panel.
  bool read_foreground();
  // The settings file holds at least one key of the profile.
  bool holds_profile() const;

  Monitor& monitor_;
  TForm4& panel_;
  std::unique_ptr<ProfileFile> settings_;
  bool make_folder_ = false;  // the settings' folder is made by the first save
  Point origin_{0, 0};
};

}  // namespace bk
