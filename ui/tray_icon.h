// The notification-area icon: present for the whole run, a left click
// (press and release on the icon) runs OnClick, re-added when the panel
// host restarts, removed at the end.
#pragma once

#include <functional>
#include <string>

#include "controls/form.h"

namespace bk {

// What the icon's tip tells the player.
struct TrayTipFacts {
  bool game_lost = false;
};

// The tip, composed in one place: "Игра не найдена" while the game is
// lost; empty otherwise.
std::string tray_tip(const TrayTipFacts& facts);

class TrayIcon {
 public:
  TrayIcon(Form& owner, const Bitmap& icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void handle(TrayEvent e);
  // Shows the tip composed from `facts`; the icon keeps it when re-added.
  void set_tip(const TrayTipFacts& facts);
  const std::string& tip() const { return tip_; }

  std::function<void()> OnClick;

 private:
  Form& owner_;
  const Bitmap& icon_;
  bool click_started_ = false;
  std::string tip_;
};

}  // namespace bk
