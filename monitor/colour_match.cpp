#include "monitor/colour_match.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace bk {

// The value of an unreadable point has its top byte set and is no colour
// here, or white would match it.
std::optional<std::uint32_t> colour_value(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  if (v > 0xFFFFFFu) return std::nullopt;
  return v;
}

bool colours_match(std::string_view reference, std::string_view current, int tolerance) {
  if (reference == current) return true;
  if (tolerance <= 0) return false;
  const std::optional<std::uint32_t> a = colour_value(reference);
  const std::optional<std::uint32_t> b = colour_value(current);
  if (!a || !b) return false;
  for (int shift = 0; shift < 24; shift += 8) {
    const int x = static_cast<int>((*a >> shift) & 0xFFu);
    const int y = static_cast<int>((*b >> shift) & 0xFFu);
    if (std::abs(x - y) > tolerance) return false;
  }
  return true;
}

}  // namespace bk
