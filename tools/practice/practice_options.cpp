/*
 * Turns the command-line words into Options. Flags stand alone, every other option takes the next
 * word as its value, a repeated option keeps its last value, and an unknown option, a missing
 * value or a malformed or out-of-range number fails the whole parse. Lists of percentages and
 * window positions go through two helpers that change their outputs only on success.
 */
#include "tools/practice/practice_options.h"

#include <cstdio>
#include <cstdlib>

namespace practice {
namespace {

// One percentage for all three bars, or exactly three.
bool parse_percentages(const std::string& text, std::array<double, 3>& out) {
  std::array<double, 3> v{};
  int n = 0;
  std::size_t pos = 0;
  for (;;) {
    // A fourth part fails before it is read: "1,2,3,4" is rejected here.
    if (n == 3) return false;
    const std::size_t comma = text.find(',', pos);
    // Without a further comma, npos as the length takes the rest of the text.
    const std::string part = text.substr(pos, comma == std::string::npos ? comma : comma - pos);
    char* end = nullptr;
    v[n] = std::strtod(part.c_str(), &end);
    // The negated test also turns away NaN, which compares false to everything, and an empty part
    // fails too, as in "3,,4".
    if (part.empty() || *end != '\0' || !(v[n] >= 0)) return false;
    ++n;
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  // Two values fit neither form; one value, such as "2", is copied to all three bars as 2,2,2.
  if (n == 2) return false;
  if (n == 1) v[1] = v[2] = v[0];
  out = v;
  return true;
}

bool parse_geometry(const std::string& text, int& x, int& y) {
  int nx = 0;
  int ny = 0;
  char sx = 0;
  char sy = 0;
  char rest = 0;
  // Exactly four fields must convert: "+10+20" gives 4 and x=10, y=20, while "+10+20x" fills rest,
  // gives 5 and fails.
  if (std::sscanf(text.c_str(), "%c%d%c%d%c", &sx, &nx, &sy, &ny, &rest) != 4) return false;
  if ((sx != '+' && sx != '-') || (sy != '+' && sy != '-')) return false;
  x = sx == '-' ? -nx : nx;
  y = sy == '-' ? -ny : ny;
  return true;
}

}  // namespace

std::string usage(std::string_view program) {
  const std::string head = "usage: " + std::string(program) + " ";
  const std::string indent(head.size(), ' ');
  return head + "[--seed N] [--drain P | --drain CP,HP,MP]\n" + indent +
         "[--duration SECONDS] [--report FILE] [--geometry +X+Y] [--paused]\n" + indent +
         "[--markers P | --markers CP,HP,MP]\n" + indent +
         "[--shimmer UNITS] [--stock N] [--refill-ms MS]\n" + indent +
         "[--cover MS] [--dim] [--loading]";
}

std::optional<Options> parse_options(const std::vector<std::string>& args) {
  Options o;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& arg = args[i];
    if (arg == "--paused" || arg == "--dim" || arg == "--loading") {
      (arg == "--paused" ? o.paused : arg == "--dim" ? o.screens.dim : o.screens.loading) = true;
      ++i;
      continue;
    }
    // Every remaining option needs a value, so one given last with nothing after it fails.
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[i + 1];
    i += 2;
    char* end = nullptr;
    if (arg == "--seed") {
      o.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), &end, 10));
      if (*end != '\0') return std::nullopt;
    } else if (arg == "--drain") {
      if (!parse_percentages(value, o.drain)) return std::nullopt;
    } else if (arg == "--markers") {
      std::array<double, 3> m{};
      if (!parse_percentages(value, m)) return std::nullopt;
      for (double v : m) {
        // Markers may not pass 100 percent; the drain has no upper limit.
        if (v > 100) return std::nullopt;
      }
      o.markers = m;
    } else if (arg == "--cover") {
      const long v = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || v < 1 || v > kCoverMsMax) return std::nullopt;
      o.screens.cover_ms = static_cast<int>(v);
    } else if (arg == "--shimmer" || arg == "--stock" || arg == "--refill-ms") {
      const long v = std::strtol(value.c_str(), &end, 10);
      // The caps are 255 shimmer units, a million potions and 60000 ms of refill, each allowing 0.
      const long most = arg == "--shimmer" ? 255 : arg == "--stock" ? 1000000 : 60000;
      if (value.empty() || *end != '\0' || v < 0 || v > most) return std::nullopt;
      (arg == "--shimmer" ? o.shimmer
       : arg == "--stock" ? o.stock
                          : o.refill_ms) = static_cast<int>(v);
    } else if (arg == "--duration") {
      o.duration_s = std::strtod(value.c_str(), &end);
      if (*end != '\0' || o.duration_s < 0) return std::nullopt;
    } else if (arg == "--report") {
      o.report = value;
    } else if (arg == "--geometry") {
      if (!parse_geometry(value, o.x, o.y)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace practice
