// The profile file, config.ini: where it lives (with its .bak), what start
// reads from it (the toggle keys, [options], the language), and the keys a
// saved set-up is made of.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "resources/language.h"
#include "settings/options.h"
#include "settings/profile_file.h"

namespace bk {

inline constexpr std::string_view kSwitchesSection = "cp_hp_mp";
inline constexpr std::string_view kIntervalsSection = "interval";
inline constexpr std::string_view kColorsSection = "colors";
inline constexpr std::string_view kCoordinatesSection = "coordinate_system";

// A channel's keys: switch, period, reference colour, marker, strip top and left.
struct ChannelKeys {
  const char *on, *interval, *color, *level, *top, *left;
};
inline constexpr std::array<ChannelKeys, 3> kChannelKeys = {{
    {"cp_on", "cp_int", "cp_color", "cp_lvl", "cp_top", "cp_left"},
    {"hp_on", "hp_int", "hp_color", "hp_lvl", "hp_top", "hp_left"},
    {"mp_on", "mp_int", "mp_color", "mp_lvl", "mp_top", "mp_left"},
}};
// The colour at each strip's start, captured with the reference (covered=skip).
inline constexpr std::array<const char*, 3> kStartColorKeys = {"cp_start_color", "hp_start_color",
                                                               "mp_start_color"};

class Profile {
 public:
  explicit Profile(Platform& platform) : platform_(platform) {}
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // The main panel's creation: the settings file, then what start reads from it.
  void open_settings();
  bool opened() const { return settings_ != nullptr; }
  ProfileFile& file() { return *settings_; }
  // The settings' folder is made by the first save.
  bool makes_folder() const { return make_folder_; }

  std::array<unsigned, 2> read_toggle_keys() const;
  // The [options] section: at start and with every load.
  MonitorOptions read_options() const;
  // The language of the pictures, read once, at start.
  Language read_language() const;
  // The settings file holds at least one key of the profile.
  bool holds_profile() const;

 private:
  Platform& platform_;
  std::unique_ptr<ProfileFile> settings_;
  bool make_folder_ = false;
};

}  // namespace bk
