#include "monitor/game_window.h"

namespace bk {

void GameWindow::set_foreground(WindowId w) {
  foreground_ = w;
  review();
}

void GameWindow::review() {
  const std::vector<Point> points = strips ? strips() : std::vector<Point>{};
  std::vector<WindowId> under;
  if (points.empty()) {
    forget();
  } else if (state_ != State::None) {
    state_ = recognise(points, under) ? State::Known : State::Lost;
  }
  changed();
}

void GameWindow::drop(Point at) {
  const WindowId w = app_.platform().other_window_at(at.x, at.y);
  if (w == 0) {
    review();
    return;
  }
  become(w);
  changed();
}

void GameWindow::find(const std::vector<Point>& points) {
  std::vector<WindowId> under;
  if (recognise(points, under)) {
    state_ = State::Known;
    // Asked again: the game may have been started again with other rights.
    blocked_ = app_.platform().input_blocked(id_);
  } else if (!under.empty()) {
    become(under.front());
  } else if (points.empty()) {
    forget();
  } else if (state_ != State::None) {
    state_ = State::Lost;
  }
  changed();
}

bool GameWindow::recognise(const std::vector<Point>& points, std::vector<WindowId>& under) {
  Platform& platform = app_.platform();
  for (const Point p : points) {
    const WindowId w = platform.other_window_at(p.x, p.y);
    if (w == 0) continue;
    if (w == id_) return true;
    under.push_back(w);
  }
  for (const WindowId w : under) {
    if (same_program(w)) {
      become(w);
      return true;
    }
  }
  return false;
}

bool GameWindow::same_program(WindowId w) {
  return state_ != State::None && !program_.empty() && app_.platform().program_of(w) == program_;
}

void GameWindow::become(WindowId w) {
  Platform& platform = app_.platform();
  state_ = State::Known;
  id_ = w;
  program_ = platform.program_of(w);
  blocked_ = platform.input_blocked(w);
}

void GameWindow::forget() {
  state_ = State::None;
  id_ = 0;
  program_.clear();
  blocked_ = false;
}

void GameWindow::changed() {
  const Seen now{state_, id_, foreground_};
  if (now == seen_) return;
  if (now.id != seen_.id || now.state != State::Known) seen_under_.reset();
  seen_ = now;
  if (OnChange) OnChange();
}

bool GameWindow::holds_keys() {
  if (state_ == State::None) return true;
  if (foreground_ == 0) return false;
  if (foreground_ == id_ || app_.form_of(foreground_)) return true;
  // The lost game's program in front (moved away from the strips, or
  // started again elsewhere): Ctrl+L there lays the strips over it.
  return state_ == State::Lost && same_program(foreground_);
}

bool GameWindow::may_press(Point at) {
  if (state_ == State::None) return true;
  // A change of the window in front that no notification has told yet.
  app_.platform().refresh_foreground();
  if (state_ == State::Lost || foreground_ != id_) return false;
  // Whether it still lies under the strips, looked at once a second at most:
  // a look can cost a walk of the desktop's windows.
  const std::int64_t now = app_.now();
  if (seen_under_ && now - *seen_under_ < kUnderStripsMs) return true;
  if (app_.platform().other_window_at(at.x, at.y) != id_) review();
  if (!known() || foreground_ != id_) return false;
  seen_under_ = now;
  return true;
}

}  // namespace bk
