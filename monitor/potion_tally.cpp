#include "monitor/potion_tally.h"

namespace bk {

bool PotionTally::pressed(std::size_t channel, int empty_after) {
  ++counts_[channel];
  if (unanswered_[channel] < empty_after) ++unanswered_[channel];
  if (empty_after <= 0 || warned_[channel] || unanswered_[channel] < empty_after) return false;
  warned_[channel] = true;
  return true;
}

bool PotionTally::answered(std::size_t channel) {
  unanswered_[channel] = 0;
  const bool warned = warned_[channel];
  warned_[channel] = false;
  return warned;
}

}  // namespace bk
