#include "app/random_caption.h"

namespace bk {

std::string random_caption(Platform& platform) {
  CaptionRandom random(static_cast<std::uint32_t>(platform.performance_counter()));
  return std::to_string(random.next(1000000));
}

}  // namespace bk
