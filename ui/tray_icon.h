// The notification-area icon: present for the whole run, a left click
// (press and release on the icon) runs OnClick, re-added when the panel
// host restarts, removed at the end.
#pragma once

#include <functional>

#include "controls/form.h"

namespace bk {

class TrayIcon {
 public:
  TrayIcon(Form& owner, const Bitmap& icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void handle(TrayEvent e);

  std::function<void()> OnClick;

 private:
  Form& owner_;
  const Bitmap& icon_;
  bool click_started_ = false;
};

}  // namespace bk
