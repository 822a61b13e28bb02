/*
 * Builds the tray tip text from the tip facts and keeps the icon's shown tip in step with it.
 * set_game_lost and set_counts update facts_ and recompose the text. The game's state is shown at
 * once, while count changes go through set_tip, which shows them only once kTipMs has passed since
 * the last shown tip. show_tip records what was shown and when. handle turns a press then release
 * into OnClick, and re-adds the icon after a taskbar restart.
 */
#include "ui/tray_icon.h"

#include <utility>

#include "controls/application.h"
#include "resources/our_texts.h"

namespace bk {

std::string tray_tip(const TrayTipFacts& facts, Language language) {
  std::string tip = "Barkeep — ";
  if (facts.game_lost) tip += our_text(kGameNotFoundText, language) + " · ";
  return tip + "CP " + std::to_string(facts.pressed[0]) + " · HP " +
         std::to_string(facts.pressed[1]) + " · MP " + std::to_string(facts.pressed[2]);
}

TrayIcon::TrayIcon(Form& owner, const Bitmap& icon)
    : owner_(owner), icon_(icon), tip_timer_(owner.app().timers(), "tip", 0, false) {
  owner_.app().platform().tray_add(owner_.handle(), icon_);
  tip_timer_.OnTimer = [this] { show_tip(); };
}

TrayIcon::~TrayIcon() {
  owner_.app().platform().tray_delete(owner_.handle());
}

void TrayIcon::set_game_lost(bool lost) {
  if (facts_.game_lost == lost) return;
  facts_.game_lost = lost;
  // The player needs this at once; only the counts wait for their second.
  wanted_ = tray_tip(facts_, owner_.app().language());
  show_tip();
}

void TrayIcon::set_counts(const std::array<long long, 3>& pressed) {
  facts_.pressed = pressed;
  set_tip(tray_tip(facts_, owner_.app().language()));
}

void TrayIcon::set_tip(std::string text) {
  wanted_ = std::move(text);
  // The wanted text is already shown, so a pending timer would only re-show it.
  if (wanted_ == shown_) {
    tip_timer_.set_enabled(false);
    return;
  }
  const std::int64_t now = owner_.app().now();
  // Example: shown at 5000 and now 5400, so the timer waits 600 ms. An armed timer keeps its time,
  // and show_tip then takes the latest wanted_.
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
      // A release fires only after a press was seen, and one press fires at most once.
      const bool fire = click_started_;
      click_started_ = false;
      if (fire && OnClick) OnClick();
      break;
    }
    case TrayEvent::TaskbarCreated:
      owner_.app().platform().tray_add(owner_.handle(), icon_);
      // The re-added icon gets the last tip shown, not a pending one.
      if (!shown_.empty()) owner_.app().platform().tray_set_tip(owner_.handle(), shown_);
      break;
    default:
      break;
  }
}

}  // namespace bk
