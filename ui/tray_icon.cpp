#include "ui/tray_icon.h"

#include "controls/application.h"

namespace bk {

std::string tray_tip(const std::array<long long, 3>& pressed) {
  return "Barkeep — CP " + std::to_string(pressed[0]) + " · HP " + std::to_string(pressed[1]) +
         " · MP " + std::to_string(pressed[2]);
}

TrayIcon::TrayIcon(Form& owner, const Bitmap& icon)
    : owner_(owner), icon_(icon), tip_timer_(owner.app().timers(), "tip", 0, false) {
  owner_.app().platform().tray_add(owner_.handle(), icon_);
  tip_timer_.OnTimer = [this] { show_tip(); };
}

TrayIcon::~TrayIcon() {
  owner_.app().platform().tray_delete(owner_.handle());
}

void TrayIcon::set_tip(std::string text) {
  wanted_ = std::move(text);
  if (wanted_ == shown_) {
    tip_timer_.set_enabled(false);
    return;
  }
  const std::int64_t now = owner_.app().now();
  if (!shown_at_ || now - *shown_at_ >= kTipMs) {
    show_tip();
  } else if (!tip_timer_.enabled()) {
    tip_timer_.set_interval(static_cast<int>(*shown_at_ + kTipMs - now));
    tip_timer_.set_enabled(true);
  }
}

void TrayIcon::show_tip() {
  tip_timer_.set_enabled(false);
  shown_ = wanted_;
  shown_at_ = owner_.app().now();
  owner_.app().platform().tray_set_tip(owner_.handle(), shown_);
}

void TrayIcon::handle(TrayEvent e) {
  switch (e) {
    case TrayEvent::LeftDown:
      click_started_ = true;
      break;
    case TrayEvent::LeftUp: {
      const bool fire = click_started_;
      click_started_ = false;
      if (fire && OnClick) OnClick();
      break;
    }
    case TrayEvent::TaskbarCreated:
      owner_.app().platform().tray_add(owner_.handle(), icon_);
      if (!shown_.empty()) owner_.app().platform().tray_set_tip(owner_.handle(), shown_);
      break;
    default:
      break;
  }
}

}  // namespace bk
