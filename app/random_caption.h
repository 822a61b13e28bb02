#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace bk {

// The linear congruential generator the captions are drawn from.
class CaptionRandom {
 public:
  explicit CaptionRandom(std::uint32_t seed) : seed_(seed) {}
  // A whole number in [0, bound).
  std::uint32_t next(std::uint32_t bound) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{seed_} * bound) >> 32);
  }

 private:
  std::uint32_t seed_;
};

// A window caption: 0..999999, seeded anew from the performance counter (the
// millisecond tick count where that counter gives 0), so windows created
// within one clock reading may share a number.
std::string random_caption(Platform& platform);

}  // namespace bk
