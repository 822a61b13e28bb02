// The notification-area icon: present for the whole run, a left click
// (press and release on the icon) runs OnClick, re-added when the panel
// host restarts, removed at the end. Its tip changes at most once a second.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/form.h"
#include "controls/timer.h"
#include "platform/platform.h"
#include "resources/language.h"

namespace bk {

// What the icon's tip tells the player.
struct TrayTipFacts {
  bool game_lost = false;
  std::array<long long, 3> pressed{};  // potions pressed on CP, HP, MP since start
};

// The tip, composed in one place: the potions pressed on each channel, and
// that the game is not found while it is lost.
std::string tray_tip(const TrayTipFacts& facts, Language language);

class TrayIcon {
 public:
  static constexpr int kTipMs = 1000;

  TrayIcon(Form& owner, const Bitmap& icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void handle(TrayEvent e);
  // Each part of the tip from now on. The game's state shows at once; a change
  // of the counts shows at once when the last change is a second old,
  // otherwise when it is (the latest counts then).
  void set_game_lost(bool lost);
  void set_counts(const std::array<long long, 3>& pressed);
  const std::string& tip() const { return shown_; }

  std::function<void()> OnClick;

 private:
  void set_tip(std::string text);
  void show_tip();

  Form& owner_;
  const Bitmap& icon_;
  bool click_started_ = false;
  TrayTipFacts facts_;
  std::string wanted_;
  std::string shown_;
  std::optional<std::int64_t> shown_at_;
  Timer tip_timer_;
};

}  // namespace bk
