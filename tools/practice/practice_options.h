// The practice target's command line, the same on every desktop:
//   PROGRAM [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//           [--report FILE] [--geometry +X+Y] [--paused]
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

struct Options {
  std::uint32_t seed = 1;
  std::array<double, 3> drain = {3.0, 3.0, 3.0};
  double duration_s = 0;  // 0: until closed
  std::string report;
  int x = 100;
  int y = 100;
  bool paused = false;  // the bars hold still until Space
};

// The two usage lines, without a final newline.
std::string usage(std::string_view program);

// `args` without the program name; nullopt on anything malformed.
std::optional<Options> parse_options(const std::vector<std::string>& args);

}  // namespace practice
