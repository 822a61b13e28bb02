// The game: the window of another program that lies under the strips, and
// whether it is in front. Hotkeys are held, potion keys sent and elevated
// games reported by asking it.
#pragma once

#include <functional>
#include <vector>

#include "controls/application.h"

namespace bk {

class GameWindow {
 public:
  explicit GameWindow(Application& app) : app_(app) {}
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // 0 while no game is known: no strip is shown, or none lies over a window.
  WindowId id() const { return id_; }
  bool known() const { return id_ != 0; }
  WindowId foreground() const { return foreground_; }

  // The first window of another program found under `points`, in order,
  // becomes the game (none found: no game).
  void find(const std::vector<Point>& points);
  // The window in front, as the platform reports its changes.
  void set_foreground(WindowId w);
  // The game's window no longer exists.
  bool gone() const;

  // Global keys are held while the game or one of our windows is in front,
  // and everywhere while no game is known; another program in front gets them.
  bool holds_keys() const;
  // Potion keys go only into the game (anywhere while no game is known).
  bool takes_potions() const { return !known() || foreground_ == id_; }
  // Synthetic keys cannot reach the game (it runs elevated, we do not).
  bool input_blocked() const { return blocked_; }

  // After the game or the window in front changed.
  std::function<void()> OnChange;

 private:
  Application& app_;
  WindowId id_ = 0;
  WindowId foreground_ = 0;
  bool blocked_ = false;
};

}  // namespace bk
