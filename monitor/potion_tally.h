// What the potion keys have done: presses since start, by channel, and the
// presses in a row that no full reading answered ("out of potions?").
#pragma once

#include <array>
#include <cstddef>

namespace bk {

class PotionTally {
 public:
  static constexpr std::size_t kChannels = 3;

  // A key went out on `channel`. True when this press makes the
  // "out of potions?" notice due: the `empty_after`th in a row, once per
  // run of unanswered presses; 0 never.
  bool pressed(std::size_t channel, int empty_after);
  // A reading of `channel` matched its reference: the run is over. True
  // when a notice was due in it.
  bool answered(std::size_t channel);

  const std::array<long long, kChannels>& counts() const { return counts_; }

 private:
  std::array<long long, kChannels> counts_{};
  std::array<int, kChannels> unanswered_{};
  std::array<bool, kChannels> warned_{};
};

}  // namespace bk
