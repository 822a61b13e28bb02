// Every key of config.ini the program reads, in the order of its sections.
#pragma once

namespace bk {

struct ProfileKey {
  const char* section;
  const char* key;
};

inline constexpr ProfileKey kProfileKeys[] = {
    {"key activation", "button_1"},  {"key activation", "button_2"},
    {"cp_hp_mp", "cp_on"},           {"cp_hp_mp", "hp_on"},
    {"cp_hp_mp", "mp_on"},           {"interval", "cp_int"},
    {"interval", "hp_int"},          {"interval", "mp_int"},
    {"colors", "cp_color"},          {"colors", "hp_color"},
    {"colors", "mp_color"},          {"coordinate_system", "cp_lvl"},
    {"coordinate_system", "hp_lvl"}, {"coordinate_system", "mp_lvl"},
    {"coordinate_system", "cp_top"}, {"coordinate_system", "cp_left"},
    {"coordinate_system", "hp_top"}, {"coordinate_system", "hp_left"},
    {"coordinate_system", "mp_top"}, {"coordinate_system", "mp_left"},
    {"options", "reaction"},         {"options", "sample_ms"},
};

}  // namespace bk
