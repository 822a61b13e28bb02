#include "app/global_keys.h"

#include <string>

namespace bk {

// How often a held hotkey's key is looked at until it is up.
constexpr int kReleaseWatchMs = 50;

GlobalKeys::GlobalKeys(TForm4& panel, GameWindow& game, MonitoringSwitch& monitoring,
                       ProfileLayout& profile)
    : panel_(panel),
      game_(game),
      monitoring_(monitoring),
      profile_(profile),
      release_watch_(panel.app().timers(), "release_watch", kReleaseWatchMs, false) {
  release_watch_.OnTimer = [this] { watch_releases(); };
}

void GlobalKeys::register_hotkeys() {
  Platform& platform = panel_.app().platform();
  for (std::size_t i = 0; i < 4; ++i) {
    atoms_[i] = platform.global_add_atom("Hotkey" + std::to_string(i + 1));
  }
  ready_ = true;
  held_ = false;
  hold(true);
}

void GlobalKeys::hold(bool on) {
  if (!ready_ || on == held_) return;
  held_ = on;
  Platform& platform = panel_.app().platform();
  // A held key acts once: the keyboard's auto-repeat would flip the switch
  // every time the toggle lock runs out.
  const std::array<unsigned, 4> modifiers = {kModNoRepeat, kModNoRepeat, kModControl | kModNoRepeat,
                                             kModControl | kModNoRepeat};
  for (std::size_t i = 0; i < 4; ++i) {
    if (on) {
      // A combination another program holds is simply missing.
      registered_[i] =
          platform.register_hotkey(panel_.handle(), atoms_[i], modifiers[i], key_of(i));
    } else if (registered_[i]) {
      platform.unregister_hotkey(panel_.handle(), atoms_[i]);
      registered_[i] = false;
    }
  }
}

void GlobalKeys::follow_game() {
  hold(game_.holds_keys());
}

bool GlobalKeys::closes_help(int id) {
  Form* help = panel_.info_window;
  const bool esc = (id == atoms_[0] && toggle_keys_[0] == kVkEscape) ||
                   (id == atoms_[1] && toggle_keys_[1] == kVkEscape);
  if (!esc || help == nullptr || !help->visible() ||
      panel_.app().platform().foreground_window() != help->handle()) {
    return false;
  }
  help->close();
  return true;
}

unsigned GlobalKeys::key_of(std::size_t i) const {
  const std::array<unsigned, 4> keys = {toggle_keys_[0], toggle_keys_[1], kVkS, kVkL};
  return keys[i];
}

void GlobalKeys::dispatch(int id) {
  std::size_t i = 0;
  while (i < atoms_.size() && atoms_[i] != id) ++i;
  if (i == atoms_.size() || !first_press(i)) return;
  // Esc closes the help in front, as it closes any dialog, and toggles nothing.
  if (closes_help(id)) return;
  if (i < 2) monitoring_.toggle_monitoring();
  if (i == 2) profile_.save_profile();
  if (i == 3) profile_.load_profile();
}

bool GlobalKeys::first_press(std::size_t i) {
  Platform& platform = panel_.app().platform();
  const bool down = platform.key_held(key_of(i));
  if (pressed_[i]) {
    // A repeat, or a report that came after the release: either way the
    // press it belongs to has acted.
    seen_up(i, down);
    return false;
  }
  // A report read after its key went up is a whole press: nothing to watch.
  if (down) {
    pressed_[i] = true;
    seen_up_[i] = 0;
    release_watch_.set_enabled(true);
  }
  return true;
}

void GlobalKeys::seen_up(std::size_t i, bool down) {
  constexpr int kLooksUp = 2;
  seen_up_[i] = down ? 0 : seen_up_[i] + 1;
  if (seen_up_[i] >= kLooksUp) pressed_[i] = false;
}

void GlobalKeys::watch_releases() {
  Platform& platform = panel_.app().platform();
  bool watching = false;
  for (std::size_t i = 0; i < pressed_.size(); ++i) {
    if (pressed_[i]) seen_up(i, platform.key_held(key_of(i)));
    watching = watching || pressed_[i];
  }
  if (!watching) release_watch_.set_enabled(false);
}

}  // namespace bk
