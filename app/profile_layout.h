// Ctrl+S and Ctrl+L: the set-up on the screen (switches, periods, reference
// colours, markers and strips) saved relative to the window in front, and
// laid out again over it; the window Ctrl+L was pressed in is the game.
#pragma once

#include "monitor/channels.h"
#include "settings/profile.h"
#include "ui/side_windows.h"

namespace bk {

class ProfileLayout {
 public:
  ProfileLayout(Profile& profile, Monitor& monitor, TForm4& panel)
      : profile_(profile), monitor_(monitor), panel_(panel) {}
  ProfileLayout(const ProfileLayout&) = delete;
  ProfileLayout& operator=(const ProfileLayout&) = delete;

  void save_profile();
  void load_profile();

  // Flashed after a save or a load; created after the panel.
  TForm6* notice = nullptr;

 private:
  // Reads the foreground window; false when it is one of our bar windows or the panel.
  bool read_foreground();

  Profile& profile_;
  Monitor& monitor_;
  TForm4& panel_;
  Point origin_{0, 0};
};

}  // namespace bk
