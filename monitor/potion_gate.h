// Whether a potion key may go, and its going: into the game only, never
// while the game is lost, one error for a game that takes no keys from us,
// the fast reaction's wait for the channel's period since its last press,
// and the key held down as long as the options say (a timer lets it up:
// the loop never sleeps).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "controls/application.h"
#include "controls/timer.h"
#include "monitor/game_window.h"

namespace bk {

struct Channel;

class PotionGate {
 public:
  static constexpr std::size_t kChannels = 3;

  PotionGate(Application& app, GameWindow& game);
  // A key still held goes up: the game must not see it stuck.
  ~PotionGate();
  PotionGate(const PotionGate&) = delete;
  PotionGate& operator=(const PotionGate&) = delete;

  // How long a key stays down, from the next press on; 0: up at once.
  void set_hold_ms(int ms) { hold_ms_ = ms; }

  // Channel `i`'s key, into the game only; false when it was not sent.
  bool press(std::size_t i, const Channel& c);
  // Fast reaction: the sampling tick's own press, for a bar below its
  // marker, once the channel's period has passed since its last press.
  void react_at_once(std::size_t i, Channel& c);

  // After a key went out on a channel.
  std::function<void(std::size_t)> OnPressed;

 private:
  // Down, then up at once or after the hold. A key of the channel still
  // held goes up first, so every down has its up in order.
  void send(std::size_t i, unsigned vk);
  void release(std::size_t i);

  Application& app_;
  GameWindow& game_;
  WindowId warned_blocked_ = 0;  // the elevated game already reported
  std::array<std::optional<std::int64_t>, kChannels> last_press_;
  int hold_ms_ = 0;
  std::array<Timer, kChannels> releases_;
  std::array<unsigned, kChannels> held_{};  // the key down, 0 for none
};

}  // namespace bk
