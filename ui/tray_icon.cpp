#include "ui/tray_icon.h"

#include "controls/application.h"

namespace bk {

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
      break;
    default:
      break;
  }
}

}  // namespace bk
