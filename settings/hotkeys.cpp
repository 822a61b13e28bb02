#include "settings/hotkeys.h"

#include <filesystem>
#include <string_view>

#include "controls/wrap.h"
#include "platform/paths.h"
#include "resources/our_texts.h"
#include "settings/options.h"
#include "settings/settings_location.h"

namespace bk {
namespace {

constexpr std::string_view kSwitches = "cp_hp_mp";
constexpr std::string_view kIntervals = "interval";
constexpr std::string_view kColors = "colors";
constexpr std::string_view kCoordinates = "coordinate_system";

struct Keys {
  const char* on;
  const char* interval;
  const char* color;
  const char* level;
  const char* top;
  const char* left;
};
constexpr std::array<Keys, 3> kKeys = {{
    {"cp_on", "cp_int", "cp_color", "cp_lvl", "cp_top", "cp_left"},
    {"hp_on", "hp_int", "hp_color", "hp_lvl", "hp_top", "hp_left"},
    {"mp_on", "mp_int", "mp_color", "mp_lvl", "mp_top", "mp_left"},
}};

}  // namespace

std::string settings_path(const std::string& executable_path) {
  const auto cut = executable_path.find_last_of("/\\");
  return (cut == std::string::npos ? std::string() : executable_path.substr(0, cut + 1)) +
         "config.ini";
}

// How often a held hotkey's key is looked at until it is up.
constexpr int kReleaseWatchMs = 50;

Hotkeys::Hotkeys(Monitor& monitor, TForm4& panel)
    : monitor_(monitor),
      panel_(panel),
      release_watch_(panel.app().timers(), "release_watch", kReleaseWatchMs, false) {
  panel_.Tfixint.OnTimer = [this] { TfixintTimer(); };
  release_watch_.OnTimer = [this] { watch_releases(); };
}

void Hotkeys::open_settings() {
  const SettingsLocation where =
      choose_settings_location(gather_settings_facts(panel_.app().platform().executable_path()));
  settings_ = std::make_unique<ProfileFile>(where.path);
  make_folder_ = where.make_folder;
  // A save over the wrong set-up (one made before Ctrl+L, say) can be undone by hand.
  settings_->keep_backup(settings_->path() + ".bak");
}

void Hotkeys::read_toggle_keys() {
  toggle_keys_[0] = static_cast<unsigned>(settings_->read_integer("key activation", "button_1", 9));
  toggle_keys_[1] =
      static_cast<unsigned>(settings_->read_integer("key activation", "button_2", 27));
}

void Hotkeys::read_options() {
  monitor_.set_options(bk::read_options(*settings_));
}

void Hotkeys::register_hotkeys() {
  Platform& platform = panel_.app().platform();
  for (std::size_t i = 0; i < 4; ++i) {
    atoms_[i] = platform.global_add_atom("Hotkey" + std::to_string(i + 1));
  }
  ready_ = true;
  held_ = false;
  hold(true);
}

void Hotkeys::hold(bool on) {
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

void Hotkeys::follow_game() {
  hold(monitor_.game().holds_keys());
}

bool Hotkeys::closes_help(int id) {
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

unsigned Hotkeys::key_of(std::size_t i) const {
  const std::array<unsigned, 4> keys = {toggle_keys_[0], toggle_keys_[1], kVkS, kVkL};
  return keys[i];
}

void Hotkeys::dispatch(int id) {
  std::size_t i = 0;
  while (i < atoms_.size() && atoms_[i] != id) ++i;
  if (i == atoms_.size() || !first_press(i)) return;
  // Esc closes the help in front, as it closes any dialog, and toggles nothing.
  if (closes_help(id)) return;
  if (i < 2) toggle_monitoring();
  if (i == 2) save_profile();
  if (i == 3) load_profile();
}

bool Hotkeys::first_press(std::size_t i) {
  Platform& platform = panel_.app().platform();
  const bool down = platform.key_held(key_of(i));
  if (pressed_[i]) {
    // A repeat, or a report that came after the release: either way the
    // press it belongs to has acted.
    if (!down) pressed_[i] = false;
    return false;
  }
  // A report read after its key went up is a whole press: nothing to watch.
  if (down) {
    pressed_[i] = true;
    release_watch_.set_enabled(true);
  }
  return true;
}

void Hotkeys::watch_releases() {
  Platform& platform = panel_.app().platform();
  bool watching = false;
  for (std::size_t i = 0; i < pressed_.size(); ++i) {
    if (pressed_[i] && !platform.key_held(key_of(i))) pressed_[i] = false;
    watching = watching || pressed_[i];
  }
  if (!watching) release_watch_.set_enabled(false);
}

void Hotkeys::toggle_monitoring() {
  if (panel_.Image3.visible() && !panel_.Tfixint.enabled()) {
    panel_.Image3.hide();
    panel_.Image4.show();
    panel_.MediaPlayer1.Play();
    panel_.Tfixint.set_enabled(true);
  }
  if (panel_.Image4.visible() && !panel_.Tfixint.enabled()) {
    panel_.Image4.hide();
    panel_.Image3.show();
    panel_.MediaPlayer1.Play();
    panel_.Tfixint.set_enabled(true);
  }
}

void Hotkeys::TfixintTimer() {
  panel_.Tfixint.set_enabled(false);
}

bool Hotkeys::read_foreground() {
  Platform& platform = panel_.app().platform();
  const WindowId w = platform.foreground_window();
  // What is in front now, whatever the desktop has told so far: the game
  // this hotkey was pressed in keeps the keys.
  if (w != monitor_.game().foreground()) monitor_.game().set_foreground(w);
  Rect r;
  if (platform.window_rect(w, r)) origin_ = {r.left, r.top};
  std::string name = platform.class_name(w);
  if (name.size() > 1023) name.resize(1023);
  panel_.class_name_wnd.set_caption(std::move(name));
  for (const char* own : {"TForm4", "TForm3", "TForm2", "TForm1"}) {
    if (panel_.class_name_wnd.caption() == own) return false;
  }
  return true;
}

void Hotkeys::save_profile() {
  if (!read_foreground() || !settings_) return;
  // One replace of the file: a crash or an error leaves the old profile or the new one,
  // never a mix of the two.
  ProfileWrites w;
  for (int i = 0; i < 3; ++i) {
    w.write_string(kSwitches, kKeys[i].on, monitor_.channel(i).switched_on() ? "true" : "false");
  }
  for (int i = 0; i < 3; ++i) {
    w.write_integer(kIntervals, kKeys[i].interval, monitor_.channel(i).potion.interval());
  }
  for (int i = 0; i < 3; ++i) {
    w.write_string(kColors, kKeys[i].color, monitor_.channel(i).reference_text.caption());
  }
  for (int i = 0; i < 3; ++i) {
    w.write_integer(kCoordinates, kKeys[i].level, monitor_.channel(i).bar.Image2.left());
  }
  for (int i = 0; i < 3; ++i) {
    const BarWindow& bar = monitor_.channel(i).bar;
    w.write_integer(kCoordinates, kKeys[i].top, wrap_sub(bar.top(), origin_.y));
    w.write_integer(kCoordinates, kKeys[i].left, wrap_sub(bar.left(), origin_.x));
  }
  if (make_folder_) {
    // A folder that cannot be made shows as the write's own error, naming the file.
    std::error_code ec;
    std::filesystem::create_directories(path_of_utf8(settings_->path()).parent_path(), ec);
  }
  settings_->write(w);
  panel_.MediaPlayer2.Play();
  if (notice) notice->flash(notice->Image1);
}

bool Hotkeys::holds_profile() const {
  for (const Keys& k : kKeys) {
    if (settings_->has_key(kSwitches, k.on) || settings_->has_key(kIntervals, k.interval) ||
        settings_->has_key(kColors, k.color) || settings_->has_key(kCoordinates, k.level) ||
        settings_->has_key(kCoordinates, k.top) || settings_->has_key(kCoordinates, k.left)) {
      return true;
    }
  }
  return false;
}

void Hotkeys::load_profile() {
  if (!read_foreground() || !settings_) return;
  // Loading the defaults would wipe the set-up on the screen for nothing.
  if (!holds_profile()) {
    throw Error(with_path(kNoProfileText, settings_->path()));
  }
  const ProfileFile& f = *settings_;
  for (int i = 0; i < 3; ++i) {
    Channel& c = monitor_.channel(i);
    if (f.read_string(kSwitches, kKeys[i].on, "false") == "true") {
      c.on.show();
      c.off.hide();
      c.bar.show();
      if (i == kCP) c.bar.repaint();
    } else {
      c.on.hide();
      c.off.show();
      c.bar.hide();
    }
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).bar.Image2.set_left(f.read_integer(kCoordinates, kKeys[i].level, 80));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).reference_text.set_caption(f.read_string(kColors, kKeys[i].color, "---"));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).reference_swatch.set_color(
        static_cast<Color>(f.read_integer(kColors, kKeys[i].color, 0)));
  }
  for (int i = 0; i < 3; ++i) monitor_.channel(i).bar.repaint();
  for (int i = 0; i < 3; ++i) {
    BarWindow& bar = monitor_.channel(i).bar;
    bar.set_top(wrap_add(f.read_integer(kCoordinates, kKeys[i].top, 0), origin_.y));
    bar.set_left(wrap_add(f.read_integer(kCoordinates, kKeys[i].left, 0), origin_.x));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).potion.set_interval(f.read_integer(kIntervals, kKeys[i].interval, 300));
  }
  for (int i = 0; i < 3; ++i) {
    for (Picture* s : monitor_.channel(i).selectors) s->hide();
  }
  for (int i = 0; i < 3; ++i) {
    Channel& c = monitor_.channel(i);
    for (std::size_t p = 0; p < kPeriods.size(); ++p) {
      if (c.potion.interval() == kPeriods[p]) c.selectors[p]->show();
    }
  }
  read_options();
  panel_.MediaPlayer2.Play();
  if (notice) notice->flash(notice->Image2);
  // The strips may lie over another window now.
  monitor_.find_game();
}

}  // namespace bk
