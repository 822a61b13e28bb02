#include "settings/profile.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "controls/wrap.h"
#include "monitor/colour_match.h"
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

// A channel's keys: switch, period, reference colour, marker, strip top and left.
struct Keys {
  const char *on, *interval, *color, *level, *top, *left;
};
constexpr std::array<Keys, 3> kKeys = {{
    {"cp_on", "cp_int", "cp_color", "cp_lvl", "cp_top", "cp_left"},
    {"hp_on", "hp_int", "hp_color", "hp_lvl", "hp_top", "hp_left"},
    {"mp_on", "mp_int", "mp_color", "mp_lvl", "mp_top", "mp_left"},
}};
// The colour at each strip's start, captured with the reference (covered=skip).
constexpr std::array<const char*, 3> kStartColors = {"cp_start_color", "hp_start_color",
                                                     "mp_start_color"};

}  // namespace

Profile::Profile(Monitor& monitor, TForm4& panel) : monitor_(monitor), panel_(panel) {}

void Profile::open_settings() {
  const SettingsLocation where =
      choose_settings_location(gather_settings_facts(panel_.app().platform().executable_path()));
  settings_ = std::make_unique<ProfileFile>(where.path);
  make_folder_ = where.make_folder;
  // A save over the wrong set-up (one made before Ctrl+L, say) can be undone by hand.
  settings_->keep_backup(settings_->path() + ".bak");
}

std::array<unsigned, 2> Profile::read_toggle_keys() const {
  return {static_cast<unsigned>(settings_->read_integer("key activation", "button_1", 9)),
          static_cast<unsigned>(settings_->read_integer("key activation", "button_2", 27))};
}

void Profile::read_options() {
  monitor_.set_options(bk::read_options(*settings_));
}

Language Profile::read_language() const {
  return bk::read_language(*settings_);
}

bool Profile::read_foreground() {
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

void Profile::save_profile() {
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
    // A start colour no longer known must not come back with the next load.
    const std::optional<Color> start = monitor_.start_colour(i);
    if (start || settings_->has_key(kColors, kStartColors[i])) {
      w.write_string(kColors, kStartColors[i], start ? colour_text(*start) : "");
    }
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

bool Profile::holds_profile() const {
  for (const Keys& k : kKeys) {
    if (settings_->has_key(kSwitches, k.on) || settings_->has_key(kIntervals, k.interval) ||
        settings_->has_key(kColors, k.color) || settings_->has_key(kCoordinates, k.level) ||
        settings_->has_key(kCoordinates, k.top) || settings_->has_key(kCoordinates, k.left)) {
      return true;
    }
  }
  return false;
}

void Profile::load_profile() {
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
  for (int i = 0; i < 3; ++i) {
    monitor_.set_start_colour(i, colour_value(f.read_string(kColors, kStartColors[i], "")));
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
