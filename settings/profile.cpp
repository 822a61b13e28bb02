#include "settings/profile.h"

#include "settings/settings_location.h"

namespace bk {

void Profile::open_settings() {
  const SettingsLocation where =
      choose_settings_location(gather_settings_facts(platform_.executable_path()));
  settings_ = std::make_unique<ProfileFile>(where.path);
  make_folder_ = where.make_folder;
  // A save over the wrong set-up (one made before Ctrl+L, say) can be undone by hand.
  settings_->keep_backup(settings_->path() + ".bak");
}

std::array<unsigned, 2> Profile::read_toggle_keys() const {
  return {static_cast<unsigned>(settings_->read_integer("key activation", "button_1", 9)),
          static_cast<unsigned>(settings_->read_integer("key activation", "button_2", 27))};
}

MonitorOptions Profile::read_options() const {
  return bk::read_options(*settings_);
}

Language Profile::read_language() const {
  return bk::read_language(*settings_);
}

bool Profile::holds_profile() const {
  for (const ChannelKeys& k : kChannelKeys) {
    if (settings_->has_key(kSwitchesSection, k.on) ||
        settings_->has_key(kIntervalsSection, k.interval) ||
        settings_->has_key(kColorsSection, k.color) ||
        settings_->has_key(kCoordinatesSection, k.level) ||
        settings_->has_key(kCoordinatesSection, k.top) ||
        settings_->has_key(kCoordinatesSection, k.left)) {
      return true;
    }
  }
  return false;
}

}  // namespace bk
