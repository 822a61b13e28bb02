// The practice target's command line, the same on every desktop:
//   PROGRAM [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//           [--report FILE] [--geometry +X+Y] [--paused]
//           [--markers P | --markers CP,HP,MP]
//           [--shimmer UNITS] [--stock N] [--refill-ms MS]
//           [--cover MS] [--dim] [--loading]
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/practice/practice_screens.h"

namespace practice {

struct Options {
  std::uint32_t seed = 1;
  std::array<double, 3> drain = {3.0, 3.0, 3.0};
  double duration_s = 0;  // 0: until closed
  std::string report;
  int x = 100;
  int y = 100;
  bool paused = false;  // the bars hold still until Space
  // Where the strips' markers stand, in percent of each bar; the report
  // then counts the potions that came while a bar was above its marker.
  std::optional<std::array<double, 3>> markers;
  // A real game's ways: the fill colours drift slowly by up to this many
  // units of red, green and blue; each bar has this many potions (0: no
  // end), a key on an empty stock doing nothing; a potion heals over this
  // many milliseconds instead of at once.
  int shimmer = 0;
  int stock = 0;
  int refill_ms = 0;
  // Now and then while the bars drain: a menu box over them for cover_ms
  // (1 to 3000), the whole picture dimmed, or blanked to black.
  ScreenKinds screens;
};

// The usage lines, without a final newline.
std::string usage(std::string_view program);

// `args` without the program name; nullopt on anything malformed.
std::optional<Options> parse_options(const std::vector<std::string>& args);

}  // namespace practice
