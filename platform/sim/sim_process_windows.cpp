// A simulated program's windows: made, moved, shown and painted on the
// desktop it runs on.
#include "platform/sim/sim_process.h"

namespace bk {

// Each creation advances the shared virtual clock by the desktop's creation cost before the id is
// taken from the desktop-wide counter.
WindowId SimProcess::create_window(const WindowDesc& desc) {
  desk_.now_ += desk_.creation_ms_;
  const WindowId id = desk_.next_window_++;
  SimDesktop::Window& w = desk_.windows_[id];
  w.process = process_;
  w.desc = desc;
  w.left = desc.left;
  w.top = desc.top;
  // Until the first present replaces it, the frame is an opaque black picture of the described
  // size.
  w.frame = Bitmap(desc.width, desc.height, opaque(rgb(0, 0, 0)));
  // The DPI is copied at creation, so window_dpi keeps reporting it even if the desktop's DPI
  // changes later.
  w.dpi = desk_.dpi_;
  return id;
}

int SimProcess::window_dpi(WindowId w) {
  const SimDesktop::Window* win = desk_.window(w);
  // An unknown id falls back to the desktop DPI instead of failing.
  return win ? win->dpi : desk_.dpi_;
}

WindowId SimProcess::other_window_at(int x, int y) {
  ++desk_.window_looks_;
  const auto order = desk_.stacking();
  // The walk runs from the last entry of stacking() to the first, and the first hit in that order
  // wins.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const SimDesktop::Window& w = desk_.windows_.at(*it);
    // Hidden windows and windows of this same process are skipped, so a process never finds its
    // own windows here.
    if (!w.visible || w.process == process_) continue;
    // The subtraction is done in 64 bits so that a far-off point minus a large left cannot
    // overflow int.
    const std::int64_t cx = std::int64_t{x} - w.left;
    const std::int64_t cy = std::int64_t{y} - w.top;
    // The hit area is half-open: a window at left 10 with width 100 covers x from 10 to 109.
    if (cx < 0 || cy < 0 || cx >= w.desc.width || cy >= w.desc.height) continue;
    return *it;
  }
  // 0 means no other program's visible window lies under the point.
  return 0;
}

void SimProcess::set_caption(WindowId w, const std::string& caption) {
  // An unknown id is silently ignored here, as it is in move_window and set_cursor.
  if (auto it = desk_.windows_.find(w); it != desk_.windows_.end())
    it->second.desc.caption = caption;
}

void SimProcess::move_window(WindowId w, int left, int top) {
  if (auto it = desk_.windows_.find(w); it != desk_.windows_.end()) {
    it->second.left = left;
    it->second.top = top;
  }
}

void SimProcess::show_window(WindowId id, bool visible) {
  auto it = desk_.windows_.find(id);
  if (it == desk_.windows_.end()) return;
  // Showing a window that is already visible only raises it and leaves shown_at unchanged.
  if (visible && it->second.visible) {
    desk_.raise(it->second);
    return;
  }
  if (it->second.visible == visible) return;
  it->second.visible = visible;
  if (visible) {
    desk_.raise(it->second);
    // shown_at is stamped only on a hidden-to-visible change.
    it->second.shown_at = desk_.now_;
  }
  // Hiding the window that holds capture releases the capture and clears the recorded button
  // state.
  if (!visible && desk_.capture_ == id) {
    desk_.capture_ = 0;
    desk_.buttons_ = 0;
  }
}

void SimProcess::present(WindowId w, const Bitmap& frame) {
  auto it = desk_.windows_.find(w);
  if (it == desk_.windows_.end()) return;
  // The picture's size is the client size.
  it->second.frame = frame;
  ++it->second.presents;
  // The described size follows each presented frame, so other_window_at hit-tests against the last
  // picture's size.
  it->second.desc.width = frame.width;
  it->second.desc.height = frame.height;
}

void SimProcess::set_cursor(WindowId w, Cursor c) {
  if (auto it = desk_.windows_.find(w); it != desk_.windows_.end()) it->second.cursor = c;
}

Rect SimProcess::screen_rect() {
  // With no monitors the whole desktop rectangle is used; otherwise the primary monitor's
  // rectangle.
  return desk_.monitors_.empty() ? desk_.desktop_rect() : desk_.monitors_[desk_.primary_];
}

void SimProcess::begin_move_drag(WindowId w) {
  // A move drag drops any capture and anchors at the pointer's current position.
  desk_.capture_ = 0;
  desk_.dragging_ = w;
  desk_.drag_anchor_ = desk_.pointer_;
}

std::string SimProcess::class_name(WindowId id) {
  const SimDesktop::Window* w = desk_.window(id);
  return w ? w->desc.class_name : std::string();
}

std::string SimProcess::program_of(WindowId id) {
  const SimDesktop::Window* w = desk_.window(id);
  if (!w) return {};
  // The class name wins; the window's program is used only when the class name is empty.
  return w->desc.class_name.empty() ? w->program : w->desc.class_name;
}

bool SimProcess::watch_window(WindowId id) {
  const auto i = static_cast<std::size_t>(process_);
  // watched_ is indexed by process number and grows with zeros on demand.
  if (desk_.watched_.size() <= i) desk_.watched_.resize(i + 1, 0);
  // Id 0 is always accepted. An unknown id stores 0 and returns false.
  const bool there = id == 0 || desk_.window(id) != nullptr;
  desk_.watched_[i] = there ? id : 0;
  return there;
}

}  // namespace bk
