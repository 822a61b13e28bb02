#include "monitor/potion_gate.h"

#include <string>

#include "controls/error.h"
#include "monitor/channels.h"
#include "resources/our_texts.h"

namespace bk {

PotionGate::PotionGate(Application& app, GameWindow& game)
    : app_(app),
      game_(game),
      releases_{{{app.timers(), "cp_release", 0, false},
                 {app.timers(), "hp_release", 0, false},
                 {app.timers(), "mp_release", 0, false}}} {
  for (std::size_t i = 0; i < kChannels; ++i) {
    releases_[i].OnTimer = [this, i] { release(i); };
  }
}

PotionGate::~PotionGate() {
  for (std::size_t i = 0; i < kChannels; ++i) release(i);
}

bool PotionGate::press(std::size_t i, const Channel& c) {
  // Never a key into another program's window, nor while the game is lost.
  // A change of the window in front that no notification has told yet.
  app_.platform().refresh_foreground();
  if (!game_.may_press()) return false;
  if (game_.input_blocked()) {
    if (warned_blocked_ == game_.id()) return false;
    warned_blocked_ = game_.id();
    const std::string cause = cause_text(app_.platform().input_blocked_cause());
    if (cause.empty()) return false;
    throw Error(cause);
  }
  send(i, c.key);
  last_press_[i] = app_.now();
  if (OnPressed) OnPressed(i);
  return true;
}

void PotionGate::react_at_once(std::size_t i, Channel& c) {
  const int period = c.potion.interval();
  // A potion timer with no period never presses; neither does its sampling tick.
  if (period <= 0) return;
  const std::optional<std::int64_t> last = last_press_[i];
  if (last && app_.now() - *last < period) return;
  if (!press(i, c)) return;
  // The potion timer counts the period from this press: its tick comes one
  // period later, for a bar that stays below its marker.
  c.potion.set_enabled(false);
  c.potion.set_enabled(true);
}

void PotionGate::send(std::size_t i, unsigned vk) {
  release(i);
  Platform& platform = app_.platform();
  platform.key_event(vk, false);
  if (hold_ms_ <= 0) {
    platform.key_event(vk, true);
    return;
  }
  held_[i] = vk;
  Timer& t = releases_[i];
  t.set_interval(hold_ms_);
  t.set_enabled(true);
}

void PotionGate::release(std::size_t i) {
  releases_[i].set_enabled(false);
  if (held_[i] == 0) return;
  const unsigned vk = held_[i];
  held_[i] = 0;
  app_.platform().key_event(vk, true);
}

}  // namespace bk
