// 32-bit arithmetic that wraps instead of overflowing: positions and
// offsets come from hand-editable files and may be anything.
#pragma once

#include <cstdint>

namespace bk {

constexpr int wrap_add(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int wrap_sub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace bk
