// "Out of potions?": a notice per channel that a key has been pressed again
// and again without its bar coming back. It stays until the bar is full
// again or the player clicks it, and never takes the focus from the game.
#pragma once

#include <cstddef>

#include "controls/application.h"
#include "controls/form.h"

namespace bk {

class PotionNotice : public Form {
 public:
  // `channel`: 0 for CP, 1 for HP, 2 for MP. The notices lie one below the
  // other under the place of the saved/loaded notice, so they never cover it
  // or each other.
  PotionNotice(Application& app, std::size_t channel);

  Picture& Image1;
};

}  // namespace bk
