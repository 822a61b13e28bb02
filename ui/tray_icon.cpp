#include "ui/tray_icon.h"

#include <utility>

#include "controls/application.h"

namespace bk {

std::string tray_tip(const TrayTipFacts& facts) {
  std::string tip;
  if (facts.game_lost) tip += "Игра не найдена";
  return tip;
}

TrayIcon::TrayIcon(Form& owner, const Bitmap& icon) : owner_(owner), icon_(icon) {
  owner_.app().platform().tray_add(owner_.handle(), icon_);
}

TrayIcon::~TrayIcon() {
  owner_.app().platform().tray_delete(owner_.handle());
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
      if (!tip_.empty()) owner_.app().platform().tray_set_tip(owner_.handle(), tip_);
      break;
    default:
      break;
  }
}

void TrayIcon::set_tip(const TrayTipFacts& facts) {
  std::string tip = tray_tip(facts);
  if (tip == tip_) return;
  tip_ = std::move(tip);
  owner_.app().platform().tray_set_tip(owner_.handle(), tip_);
}

}  // namespace bk
