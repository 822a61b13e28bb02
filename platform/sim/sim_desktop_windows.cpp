// Windows on the simulated desktop: ours and other programs', their
// stacking, and the foreground.
#include "platform/sim/sim_desktop.h"

#include <algorithm>

namespace bk {

void SimDesktop::set_dpi(int dpi) {
  // Ids are collected first, so hosts called back from set_window_dpi may add or remove windows
  // without disturbing the loop. Other programs' windows keep their DPI.
  dpi_ = dpi;
  std::vector<WindowId> ours;
  for (const auto& [id, w] : windows_) {
    if (!w.external) ours.push_back(id);
  }
  for (WindowId id : ours) set_window_dpi(id, dpi);
}

void SimDesktop::set_window_dpi(WindowId id, int dpi) {
  auto it = windows_.find(id);
  // An unknown window, or one already on this DPI, raises no event.
  if (it == windows_.end() || it->second.dpi == dpi) return;
  it->second.dpi = dpi;
  report_time();
  if (Host* h = host_of(id)) h->on_dpi_changed(id, dpi);
}

WindowId SimDesktop::add_external_window(const std::string& class_name, Rect rect,
                                         const std::string& program) {
  // External ids are drawn from a counter separate from that of our own windows.
  const WindowId id = next_external_++;
  add_external_window_as(id, class_name, rect, program);
  return id;
}

void SimDesktop::add_external_window_as(WindowId id, const std::string& class_name, Rect rect,
                                        const std::string& program) {
  Window& w = windows_[id];
  // Reusing an id replaces the window completely, and raise puts it at the top of its band.
  w = Window{};
  w.desc.class_name = class_name;
  w.desc.width = rect.width();
  w.desc.height = rect.height();
  w.left = rect.left;
  w.top = rect.top;
  w.visible = true;
  w.external = true;
  w.process = kExternal;
  w.program = program;
  raise(w);
}

void SimDesktop::set_external_topmost(WindowId id, bool topmost) {
  if (auto it = windows_.find(id); it != windows_.end()) it->second.desc.topmost = topmost;
}

WindowId SimDesktop::watched_by(int process) const {
  const auto i = static_cast<std::size_t>(process);
  // 0 when the process watches nothing or has no slot.
  return i < watched_.size() ? watched_[i] : 0;
}

void SimDesktop::report_watched(WindowId w, bool gone) {
  // Every process watching w is told. A window that is gone has its watch cleared first, so the
  // handler sees it already cleared.
  for (std::size_t i = 0; i < watched_.size() && i < hosts_.size(); ++i) {
    if (watched_[i] != w || hosts_[i] == nullptr) continue;
    if (gone) watched_[i] = 0;
    report_time();
    if (gone) {
      hosts_[i]->on_window_gone(w);
    } else {
      hosts_[i]->on_window_moved(w);
    }
  }
}

void SimDesktop::set_elevated(WindowId id, bool elevated) {
  if (auto it = windows_.find(id); it != windows_.end()) it->second.elevated = elevated;
}

void SimDesktop::set_foreground(WindowId w) {
  // Returns early only when the new window is both the current foreground and the one last
  // reported; otherwise every host is told, even if it is the same window.
  if (w == foreground_ && w == reported_foreground_) return;
  foreground_ = w;
  reported_foreground_ = w;
  report_time();
  for (Host* h : hosts_) {
    if (h) h->on_foreground(w);
  }
}

void SimDesktop::activate_window(WindowId id) {
  auto it = windows_.find(id);
  // A hidden or unknown window neither rises nor takes the foreground.
  if (it == windows_.end() || !it->second.visible) return;
  raise(it->second);
  set_foreground(id);
}

void SimDesktop::set_external_rect(WindowId id, Rect rect) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  it->second.left = rect.left;
  it->second.top = rect.top;
  it->second.desc.width = rect.width();
  it->second.desc.height = rect.height();
  // Processes watching the window hear that it moved.
  report_watched(id, false);
}

void SimDesktop::destroy_window(WindowId w) {
  // Read before the erase, since the entry is gone afterwards.
  const bool was_external = windows_.count(w) && windows_.at(w).external;
  windows_.erase(w);
  if (foreground_ == w) {
    // Another program's window closing is news to the programs; our own go
    // only as their program ends.
    if (was_external) {
      set_foreground(0);
    } else {
      foreground_ = 0;
    }
  }
  // Capture and any drag are dropped with the window, so later mouse events look up a window
  // again.
  if (capture_ == w) capture_ = 0;
  if (dragging_ == w) dragging_ = 0;
  if (was_external) report_watched(w, true);
}

void SimDesktop::raise(Window& w) {
  // Each raise takes a fresh, higher z, so the window most recently raised lies above the others
  // in its band.
  w.z = next_z_++;
}

void SimDesktop::set_monitors(std::vector<Rect> monitors, std::size_t primary) {
  monitors_ = std::move(monitors);
  // A primary index out of range falls back to the first monitor.
  primary_ = primary < monitors_.size() ? primary : 0;
}

const SimDesktop::Window* SimDesktop::window(WindowId w) const {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

bool SimDesktop::window_rect(WindowId id, Rect& out) const {
  const Window* w = window(id);
  if (!w) return false;
  // Right and bottom are left plus width and top plus height.
  out = {w->left, w->top, w->left + w->desc.width, w->top + w->desc.height};
  return true;
}

WindowId SimDesktop::find_class(const std::string& class_name) const {
  for (const auto& [id, w] : windows_) {
    // Only process 0's windows are searched; the first match in id order wins.
    if (w.process == 0 && w.desc.class_name == class_name) return id;
  }
  return 0;
}

std::vector<WindowId> SimDesktop::stacking() const {
  std::vector<WindowId> order;
  for (const auto& [id, w] : windows_) order.push_back(id);
  std::sort(order.begin(), order.end(), [this](WindowId a, WindowId b) {
    const Window& wa = windows_.at(a);
    const Window& wb = windows_.at(b);
    // Windows that are not topmost sort before topmost ones, and each band is then ordered by z.
    if (wa.desc.topmost != wb.desc.topmost) return !wa.desc.topmost;
    return wa.z < wb.z;
  });
  // An owned window stays above its owner.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const WindowId owner = windows_.at(order[i]).desc.owner;
      auto it = std::find(order.begin(), order.end(), owner);
      if (it != order.end() && static_cast<std::size_t>(it - order.begin()) > i) {
        const WindowId moved = order[i];
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        it = std::find(order.begin(), order.end(), owner);
        order.insert(it + 1, moved);
        changed = true;
        break;
      }
    }
  }
  return order;
}

}  // namespace bk
