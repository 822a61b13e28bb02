#include "monitor/game_window.h"

namespace bk {

void GameWindow::choose(WindowId w) {
  if (w == 0 || app_.form_of(w) != nullptr) {
    look();
    return;
  }
  become(w);
  changed();
}

void GameWindow::set_foreground(WindowId w) {
  if (w == foreground_) return;
  foreground_ = w;
  foreground_program_.reset();
  // A window of the lost game's program came forward: it may lie under the
  // strips (the game started again).
  if (state_ == State::Lost) {
    look();
  } else {
    changed();
  }
}

void GameWindow::window_gone(WindowId w) {
  if (w == 0 || w != watched_) return;
  // Its id may come back for another program's window: it is no longer the game's.
  if (w == id_) id_ = 0;
  watch(0);
  look();
}

void GameWindow::window_moved(WindowId w) {
  if (w != 0 && w == watched_) look();
}

void GameWindow::look() {
  if (state_ == State::None) return;
  const std::vector<Point> points = strips ? strips() : std::vector<Point>{};
  Platform& platform = app_.platform();
  std::vector<WindowId> under;
  bool found = false;
  for (const Point p : points) {
    const WindowId w = platform.other_window_at(p.x, p.y);
    if (w == 0) continue;
    if (w == id_) {
      found = true;
      break;
    }
    under.push_back(w);
  }
  if (!found) {
    for (const WindowId w : under) {
      if (!same_program(w)) continue;
      become(w);
      if (id_ != 0) {
        found = true;
        break;
      }
    }
  }
  state_ = found ? State::Known : State::Lost;
  changed();
  if (state_ == State::Lost) {
    // What could bring the game back without a word from the desktop: the
    // game's window moving back under a strip, or a window of its program
    // in front (just started) settling where the strips are.
    WindowId candidate = id_;
    if (candidate == 0 && foreground_ != 0 && !program_.empty() &&
        foreground_program_ == program_) {
      candidate = foreground_;
    }
    watch(candidate);
  }
}

void GameWindow::watch(WindowId w) {
  if (w == watched_) return;
  // A window that has gone already is not followed; the game's is no
  // longer the game's (its end may still be on its way).
  watched_ = app_.platform().watch_window(w) ? w : 0;
  if (watched_ == 0 && w == id_) id_ = 0;
}

bool GameWindow::same_program(WindowId w) const {
  return state_ != State::None && !program_.empty() && app_.platform().program_of(w) == program_;
}

void GameWindow::become(WindowId w) {
  Platform& platform = app_.platform();
  state_ = State::Known;
  id_ = w;
  program_ = platform.program_of(w);
  blocked_ = platform.input_blocked(w);
  watch(w);
  // Closed before it could be followed: chosen, and lost at once.
  if (id_ == 0) state_ = State::Lost;
}

void GameWindow::changed() {
  if (state_ == State::Lost && !foreground_program_) {
    foreground_program_ =
        foreground_ == 0 ? std::string{} : app_.platform().program_of(foreground_);
  }
  const Seen now{state_, id_, foreground_};
  if (now == seen_) return;
  seen_ = now;
  if (OnChange) OnChange();
}

bool GameWindow::holds_keys() const {
  if (state_ == State::None) return true;
  if (foreground_ == 0) return false;
  if (foreground_ == id_ || app_.form_of(foreground_)) return true;
  // The lost game's program in front (moved away from the strips, or
  // started again elsewhere): Ctrl+L there lays the strips over it.
  return state_ == State::Lost && !program_.empty() && foreground_program_ == program_;
}

bool GameWindow::may_press() const {
  if (state_ == State::None) return true;
  return state_ == State::Known && foreground_ == id_;
}

}  // namespace bk
