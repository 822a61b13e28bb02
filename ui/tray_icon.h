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

namespace bk {

// The icon's tip: the potions pressed on each channel (CP, HP, MP) since start.
std::string tray_tip(const std::array<long long, 3>& pressed);

class TrayIcon {
 public:
  static constexpr int kTipMs = 1000;

  TrayIcon(Form& owner, const Bitmap& icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void handle(TrayEvent e);
  // The tip from now on; shown at once when the last change is a second
  // old, otherwise when it is (the latest text then).
  void set_tip(std::string text);
  const std::string& tip() const { return shown_; }

  std::function<void()> OnClick;

 private:
  void show_tip();

  Form& owner_;
  const Bitmap& icon_;
  bool click_started_ = false;
  std::string wanted_;
  std::string shown_;
  std::optional<std::int64_t> shown_at_;
  Timer tip_timer_;
};

}  // namespace bk
