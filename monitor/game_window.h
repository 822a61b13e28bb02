// The game: the window of another program that the player chose, and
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
  // No game yet: the player has chosen none, and the keys work everywhere
  // as they always did. Known: the chosen window (or a window of its
  // program) lies under a strip. Lost: its window closed, or no strip lies
  // over it any more; no potion key goes anywhere, and the keys belong to
  // the window in front, until a window of the same program lies under a
  // strip again or the player chooses again. Once chosen, never "no game
  // yet" again in the same run.
  enum class State { None, Known, Lost };

  explicit GameWindow(Application& app) : app_(app) {}
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  State state() const { return state_; }
  bool known() const { return state_ == State::Known; }
  bool lost() const { return state_ == State::Lost; }
  // The game's window; 0 before any game and once its window has gone.
  WindowId id() const { return id_; }
  WindowId foreground() const { return foreground_; }

  // The sample points of the strips of the switched-on channels (shown, or
  // hidden by the hide-bars picture).
  std::function<std::vector<Point>()> strips;

  // --- events
  // The player chose `w`: a strip dropped onto it, or Ctrl+L pressed in it.
  // No window (the bare desktop) is no choice: the strips are looked at.
  void choose(WindowId w);
  // The window in front changed.
  void set_foreground(WindowId w);
  // A window the platform followed is gone (closed or unmapped), or moved.
  void window_gone(WindowId w);
  void window_moved(WindowId w);
  // A strip was switched on or off, shown, hidden or laid out: whether the
  // game still lies under one, or (lost) a window of its program does.
  // Never takes a window of another program.
  void strips_changed() { look(); }
  // The same look, when something else may have moved the game.
  void look();

  // --- answers
  // Global keys are held everywhere before any game; after it, while the
  // game or one of our windows is in front (while lost, also a window of
  // the game's program, so that Ctrl+L there lays the strips over it).
  bool holds_keys() const;
  // May a potion key go now? Into the window in front before any game;
  // into the game only while it is known and in front; nowhere while lost.
  bool may_press() const;
  // Synthetic keys cannot reach the game (it runs elevated, we do not).
  bool input_blocked() const { return blocked_; }

  // After the game, its state or the window in front changed.
  std::function<void()> OnChange;

 private:
  // The game's program: what a window of it must show to be taken back.
  bool same_program(WindowId w) const;
  void become(WindowId w);
  // Has the platform follow `w` (the game, or what may become it again).
  void watch(WindowId w);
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
  // The program of the window in front, asked once per change and only
  // while the game is lost (the one case where it decides anything).
  std::optional<std::string> foreground_program_;
  bool blocked_ = false;
  WindowId watched_ = 0;
  Seen seen_;
};

}  // namespace bk
