#include "monitor/game_window.h"

namespace bk {

void GameWindow::find(const std::vector<Point>& points) {
  Platform& platform = app_.platform();
  WindowId found = 0;
  for (const Point p : points) {
    found = platform.other_window_at(p.x, p.y);
    if (found != 0) break;
  }
  id_ = found;
  blocked_ = found != 0 && platform.input_blocked(found);
  if (OnChange) OnChange();
}

void GameWindow::set_foreground(WindowId w) {
  foreground_ = w;
  if (OnChange) OnChange();
}

bool GameWindow::gone() const {
  Rect r;
  return known() && !app_.platform().window_rect(id_, r);
}

bool GameWindow::holds_keys() const {
  return !known() || foreground_ == id_ || (foreground_ != 0 && app_.form_of(foreground_));
}

}  // namespace bk
