// The user's mouse and keyboard on the simulated desktop, and the global
// hotkeys that take keys before any window.
#include "platform/sim/sim_desktop.h"

#include <algorithm>

namespace bk {

// --- the mouse

WindowId SimDesktop::window_at(int x, int y) const {
  // Walks the windows from top to bottom. Hits are tested against the described size rather than
  // the frame's, so a point inside the window but outside a smaller frame still counts as opaque.
  // Another program's window catches every point in its rectangle.
  const auto order = stacking();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window& w = windows_.at(*it);
    if (!w.visible) continue;
    const std::int64_t cx = std::int64_t{x} - w.left;
    const std::int64_t cy = std::int64_t{y} - w.top;
    if (cx < 0 || cy < 0 || cx >= w.desc.width || cy >= w.desc.height) continue;
    if (w.external) return *it;
    const int ix = static_cast<int>(cx);
    const int iy = static_cast<int>(cy);
    if (w.desc.color_key && w.frame.contains(ix, iy) &&
        color_of_argb(w.frame.at(ix, iy)) == w.desc.key) {
      continue;
    }
    return *it;
  }
  return 0;
}

// Over the bare desktop the cursor is the arrow; otherwise it is whatever cursor the window under
// the point has set.
Cursor SimDesktop::cursor_at(int x, int y) const {
  const WindowId w = window_at(x, y);
  return w == 0 ? Cursor::Arrow : windows_.at(w).cursor;
}

Point SimDesktop::client_of(WindowId id, Point screen) const {
  const Window& w = windows_.at(id);
  return {screen.x - w.left, screen.y - w.top};
}

// During a drag the window moves by the pointer's change and its host hears on_moved instead of a
// mouse move. Otherwise the captured window, if any, gets the move even when the pointer is
// outside it.
void SimDesktop::mouse_move(int x, int y) {
  const Point before = pointer_;
  pointer_ = {x, y};
  if (dragging_ && windows_.count(dragging_)) {
    Window& w = windows_.at(dragging_);
    w.left += x - before.x;
    w.top += y - before.y;
    report_time();
    if (Host* h = host_of(dragging_)) h->on_moved(dragging_, {w.left, w.top});
    return;
  }
  const WindowId target = capture_ ? capture_ : window_at(x, y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (Host* h = host_of(target)) h->on_mouse_move(target, client_of(target, pointer_), buttons_);
}

void SimDesktop::mouse_down(MouseButton b) {
  // The button is added to buttons_ before anything else, so the handler sees it as held.
  buttons_ |= shift_flag_of(b);
  const WindowId target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
  if (!target) return;
  // A window that takes no focus leaves it where it is.
  if (!windows_.at(target).desc.no_activate) set_foreground(target);
  if (!windows_.count(target) || windows_.at(target).external) return;
  // Capture lasts until every button is up, so later moves and releases reach this window.
  capture_ = target;
  report_time();
  if (Host* h = host_of(target)) h->on_mouse_down(target, b, client_of(target, pointer_), buttons_);
}

void SimDesktop::mouse_up(MouseButton b) {
  buttons_ &= ~shift_flag_of(b);
  WindowId target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
  if (dragging_) {
    // The move ends with the release, which then reaches the window itself.
    target = windows_.count(dragging_) ? dragging_ : 0;
    dragging_ = 0;
  }
  // Capture ends only once every button is up; releasing one of two held buttons keeps it.
  if (buttons_ == 0) capture_ = 0;
  if (!target || windows_.at(target).external) return;
  report_time();
  if (Host* h = host_of(target)) h->on_mouse_up(target, b, client_of(target, pointer_), buttons_);
}

void SimDesktop::click(int x, int y, MouseButton b) {
  mouse_move(x, y);
  mouse_down(b);
  mouse_up(b);
}

void SimDesktop::wheel(int delta) {
  // The wheel goes to the window under the pointer, ignoring capture.
  const WindowId target = window_at(pointer_.x, pointer_.y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (Host* h = host_of(target)) {
    h->on_mouse_wheel(target, delta, client_of(target, pointer_), buttons_);
  }
}

// --- the keyboard and hotkeys

namespace {

// Strips the no-repeat flag, so hotkeys are compared by their keys and modifiers alone.
unsigned combination(unsigned modifiers) {
  return modifiers & ~static_cast<unsigned>(kModNoRepeat);
}

}  // namespace

// A registered hotkey takes the key before any window does, and the foreground window then gets
// nothing. A repeat of a no-repeat hotkey is dropped entirely, not handed to the foreground
// window. Every other key is recorded in typed_, then sent down to the foreground window.
void SimDesktop::type_key(unsigned vk, unsigned modifiers, bool repeat) {
  for (const Hotkey& h : hotkeys_) {
    if (h.vk != vk || combination(h.modifiers) != modifiers) continue;
    // A held combination stays the hotkey's; only its repeats may be dropped.
    if (repeat && (h.modifiers & kModNoRepeat) && no_repeat_honoured_) return;
    report_time();
    if (Host* host = host_of(h.window)) host->on_hotkey(h.window, h.id);
    return;
  }
  typed_.push_back({now_, foreground_, vk, modifiers, repeat});
  if (Host* host = host_of(foreground_)) {
    report_time();
    host->on_key(foreground_, vk, true);
  }
}

void SimDesktop::press_key(unsigned vk, unsigned modifiers) {
  type_key(vk, modifiers, false);
  // The release goes to the foreground window even when a hotkey took the press.
  if (Host* host = host_of(foreground_)) host->on_key(foreground_, vk, false);
}

void SimDesktop::key_down(unsigned vk, unsigned modifiers) {
  // The first repeat is due kRepeatDelayMs from now; repeat_keys then spaces the rest
  // kRepeatPeriodMs apart.
  held_.push_back({vk, modifiers, now_ + kRepeatDelayMs});
  type_key(vk, modifiers, false);
}

void SimDesktop::key_up(unsigned vk) {
  // Removes every held entry for this key, whatever its modifiers.
  std::erase_if(held_, [vk](const HeldKey& k) { return k.vk == vk; });
  report_time();
  if (Host* host = host_of(foreground_)) host->on_key(foreground_, vk, false);
}

void SimDesktop::repeat_keys() {
  for (HeldKey& k : held_) {
    // Catches up after a long advance: if next_repeat is two periods behind now_, three repeats
    // fire before it passes now_.
    while (k.next_repeat <= now_) {
      k.next_repeat += kRepeatPeriodMs;
      type_key(k.vk, k.modifiers, true);
    }
  }
}

std::vector<unsigned> SimDesktop::typed_into(WindowId w) const {
  std::vector<unsigned> out;
  for (const TypedKey& k : typed_) {
    if (k.to == w) out.push_back(k.vk);
  }
  return out;
}

// The caller passes modifiers already stripped of the no-repeat flag.
bool SimDesktop::hotkey_registered(unsigned modifiers, unsigned vk) const {
  return std::any_of(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& h) {
    return h.vk == vk && combination(h.modifiers) == modifiers;
  });
}

void SimDesktop::take_hotkey(unsigned modifiers, unsigned vk) {
  taken_hotkeys_.emplace_back(modifiers, vk);
}

std::uint16_t SimDesktop::global_add_atom(const std::string& name) {
  auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  // Atoms count up from 0xC000 in the order names are first seen; the same name always gets the
  // same atom back.
  const auto atom = static_cast<std::uint16_t>(0xC000 + atoms_.size());
  atoms_.emplace(name, atom);
  return atom;
}

bool SimDesktop::register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) {
  // Fails when another program holds the combination, or when any window has already registered
  // it, this one included.
  for (const auto& [m, v] : taken_hotkeys_) {
    if (m == combination(modifiers) && v == vk) return false;
  }
  if (hotkey_registered(combination(modifiers), vk)) return false;
  hotkeys_.push_back({w, id, modifiers, vk});
  return true;
}

void SimDesktop::unregister_hotkey(WindowId w, int id) {
  std::erase_if(hotkeys_, [&](const Hotkey& h) { return h.window == w && h.id == id; });
}

}  // namespace bk
