// The potion keys as they reach the game: down, then up at once or, for
// games that poll the keyboard once a frame, after a short hold timed by a
// timer (the loop never sleeps).
#pragma once

#include <array>
#include <cstddef>

#include "controls/application.h"
#include "controls/timer.h"

namespace bk {

class PotionKeys {
 public:
  static constexpr int kHoldMsMax = 100;
  static constexpr std::size_t kChannels = 3;

  explicit PotionKeys(Application& app);
  // A key still held goes up: the game must not see it stuck.
  ~PotionKeys();
  PotionKeys(const PotionKeys&) = delete;
  PotionKeys& operator=(const PotionKeys&) = delete;

  // How long a key stays down, from the next press on; 0: up at once.
  void set_hold_ms(int ms) { hold_ms_ = ms; }
  // One press of `vk` for `channel`. A key of the channel still held goes
  // up first, so every down has its up in order.
  void press(std::size_t channel, unsigned vk);

 private:
  void release(std::size_t channel);

  Application& app_;
  int hold_ms_ = 0;
  std::array<Timer, kChannels> releases_;
  std::array<unsigned, kChannels> held_{};  // the key down, 0 for none
};

}  // namespace bk
