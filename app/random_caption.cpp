#include "app/random_caption.h"

namespace bk {

std::string random_caption(Platform& platform) {
  std::uint64_t seed = platform.performance_counter();
  // Without a high-resolution counter, the millisecond tick count.
  if (seed == 0) seed = static_cast<std::uint64_t>(platform.monotonic_ms());
  CaptionRandom random(static_cast<std::uint32_t>(seed));
  return std::to_string(random.next(1000000));
}

}  // namespace bk
