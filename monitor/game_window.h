// The game: the window of another program that lies under the strips, and
// whether it is in front. Hotkeys are held, potion keys sent and elevated
// games reported by asking it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/application.h"

namespace bk {

class GameWindow {
 public:
  // No game yet: nothing was ever found under the strips (or no channel is
  // on), and the keys work everywhere as they always did. Known: a window
  // lies under a strip. Lost: its window closed, or no strip lies over it
  // any more; no potion key goes anywhere until a window of the same
  // program lies under the strips again (or a strip is dropped on one).
  enum class State { None, Known, Lost };

  explicit GameWindow(Application& app) : app_(app) {}
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  State state() const { return state_; }
  bool known() const { return state_ == State::Known; }
  bool lost() const { return state_ == State::Lost; }
  // The game's window; while lost, the last one it had; 0 before any game.
  WindowId id() const { return id_; }
  WindowId foreground() const { return foreground_; }

  // The sample points of the strips of the switched-on channels (shown, or
  // hidden by the hide-bars picture), in the order they are looked at.
  std::function<std::vector<Point>()> strips;

  // The window in front, as the platform reports its changes.
  void set_foreground(WindowId w);
  // Looks whether the game still lies under a strip, or (lost) whether it or
  // a window of its program does again. Never takes another program.
  void review();
  // A strip dropped at `at`: the window under it becomes the game.
  void drop(Point at);
  // The strips shown again or laid out by a profile (`points`: the strips'
  // sample points, as strips gives them or in another order): the game stays
  // while it (or its program) lies under one of them; else the first window
  // under them becomes the game.
  void find(const std::vector<Point>& points);

  // Global keys are held while the game or one of our windows is in front
  // (also a window of the lost game's program), and everywhere before any
  // game; another program in front gets them.
  bool holds_keys();
  // May a potion key go now? Into the game only, while it lies under a
  // strip (anywhere before any game; nowhere while it is lost). `at` is the
  // pressing channel's sample point, looked at first.
  bool may_press(Point at);
  // Synthetic keys cannot reach the game (it runs elevated, we do not).
  bool input_blocked() const { return blocked_; }

  // After the game, its state or the window in front changed.
  std::function<void()> OnChange;

 private:
  // The game lies under one of `points`: its own window, else one of its
  // program's (which becomes the game); false when neither does. `under`
  // gets the other windows found there, in order.
  bool recognise(const std::vector<Point>& points, std::vector<WindowId>& under);
  bool same_program(WindowId w);
  void become(WindowId w);
  void forget();
  // Tells OnChange when the state, the game or the window in front changed.
  void changed();

  struct Seen {
    State state = State::None;
    WindowId id = 0;
    WindowId foreground = 0;
    bool operator==(const Seen&) const = default;
  };

  Application& app_;
  State state_ = State::None;
  WindowId id_ = 0;
  std::string program_;
  WindowId foreground_ = 0;
  bool blocked_ = false;
  Seen seen_;
  // When a press last found the game under the strips.
  std::optional<std::int64_t> seen_under_;
  static constexpr std::int64_t kUnderStripsMs = 1000;
};

}  // namespace bk
