#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "platform/bmp.h"
#include "platform/png.h"

namespace bk {

SimDesktop::SimDesktop(int width, int height, int dpi)
    : desktop_(width, height, opaque(rgb(30, 40, 60))), dpi_(dpi) {}

SimDesktop::~SimDesktop() = default;

void SimDesktop::report_time() {
  if (host_) host_->on_time(now_);
}

void SimDesktop::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  while (host_ && host_->running()) {
    const auto next = host_->next_deadline();
    if (!next || *next > target) break;
    now_ = std::max(now_, *next);
    report_time();
  }
  now_ = target;
  report_time();
}

int SimDesktop::run(Host& host) {
  attach(host);
  report_time();
  return 0;
}

// --- windows

WindowId SimDesktop::create_window(const WindowDesc& desc) {
  const WindowId id = next_window_++;
  Window& w = windows_[id];
  w.desc = desc;
  w.left = desc.left;
  w.top = desc.top;
  w.frame = Bitmap(desc.width, desc.height, opaque(rgb(0, 0, 0)));
  w.dpi = dpi_;
  return id;
}

int SimDesktop::window_dpi(WindowId w) {
  const Window* win = window(w);
  return win ? win->dpi : dpi_;
}

void SimDesktop::set_dpi(int dpi) {
  dpi_ = dpi;
  std::vector<WindowId> ours;
  for (const auto& [id, w] : windows_) {
    if (!w.external) ours.push_back(id);
  }
  for (WindowId id : ours) set_window_dpi(id, dpi);
}

void SimDesktop::set_window_dpi(WindowId id, int dpi) {
  auto it = windows_.find(id);
  if (it == windows_.end() || it->second.dpi == dpi) return;
  it->second.dpi = dpi;
  report_time();
  if (host_) host_->on_dpi_changed(id, dpi);
}

WindowId SimDesktop::add_external_window(const std::string& class_name, Rect rect) {
  const WindowId id = next_external_++;
  Window& w = windows_[id];
  w.desc.class_name = class_name;
  w.desc.width = rect.width();
  w.desc.height = rect.height();
  w.left = rect.left;
  w.top = rect.top;
  w.visible = true;
  w.external = true;
  raise(w);
  return id;
}

void SimDesktop::set_external_rect(WindowId id, Rect rect) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  it->second.left = rect.left;
  it->second.top = rect.top;
  it->second.desc.width = rect.width();
  it->second.desc.height = rect.height();
}

void SimDesktop::destroy_window(WindowId w) {
  windows_.erase(w);
  if (foreground_ == w) foreground_ = 0;
  if (capture_ == w) capture_ = 0;
  if (dragging_ == w) dragging_ = 0;
}

void SimDesktop::set_caption(WindowId w, const std::string& caption) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second.desc.caption = caption;
}

void SimDesktop::move_window(WindowId w, int left, int top) {
  if (auto it = windows_.find(w); it != windows_.end()) {
    it->second.left = left;
    it->second.top = top;
  }
}

void SimDesktop::raise(Window& w) {
  w.z = next_z_++;
}

void SimDesktop::show_window(WindowId id, bool visible) {
  auto it = windows_.find(id);
  if (it == windows_.end() || it->second.visible == visible) return;
  it->second.visible = visible;
  if (visible) raise(it->second);
  if (!visible && capture_ == id) {
    capture_ = 0;
    buttons_ = 0;
  }
}

void SimDesktop::present(WindowId w, const Bitmap& frame) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return;
  // The picture's size is the client size.
  it->second.frame = frame;
  it->second.desc.width = frame.width;
  it->second.desc.height = frame.height;
}

void SimDesktop::begin_move_drag(WindowId w) {
  capture_ = 0;
  dragging_ = w;
  drag_anchor_ = pointer_;
}

const SimDesktop::Window* SimDesktop::window(WindowId w) const {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowId SimDesktop::find_class(const std::string& class_name) const {
  for (const auto& [id, w] : windows_) {
    if (!w.external && w.desc.class_name == class_name) return id;
  }
  return 0;
}

std::vector<WindowId> SimDesktop::stacking() const {
  std::vector<WindowId> order;
  for (const auto& [id, w] : windows_) order.push_back(id);
  std::sort(order.begin(), order.end(), [this](WindowId a, WindowId b) {
    const Window& wa = windows_.at(a);
    const Window& wb = windows_.at(b);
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

// --- the screen

Color SimDesktop::composite(int x, int y, std::size_t from) const {
  const auto order = stacking();
  for (std::size_t i = from; i < order.size(); ++i) {
    const Window& w = windows_.at(order[order.size() - 1 - i]);
    if (!w.visible || w.external) continue;
    const std::int64_t cx = std::int64_t{x} - w.left;
    const std::int64_t cy = std::int64_t{y} - w.top;
    if (cx < 0 || cy < 0 || cx >= w.frame.width || cy >= w.frame.height) continue;
    const Color c = color_of_argb(w.frame.at(static_cast<int>(cx), static_cast<int>(cy)));
    if (w.desc.color_key && c == w.desc.key) continue;
    if (w.desc.alpha >= 255) return c;
    const Color below = composite(x, y, i + 1);
    const Argb mixed = blend_over(
        opaque(below), (opaque(c) & 0x00FFFFFFu) | (static_cast<Argb>(w.desc.alpha) << 24));
    return color_of_argb(mixed);
  }
  if (!desktop_.contains(x, y)) return CLR_INVALID;
  return color_of_argb(desktop_.at(x, y));
}

Color SimDesktop::screen_pixel(int x, int y) const {
  return composite(x, y, 0);
}

void SimDesktop::read_pixels(std::span<const Point> points, std::span<Color> out) {
  ++pixel_read_calls_;
  read_log_.push_back({now_, std::vector<Point>(points.begin(), points.end())});
  for (std::size_t i = 0; i < points.size() && i < out.size(); ++i) {
    ++pixel_reads_;
    const Point p = points[i];
    const bool unreadable = !unreadable_cause_.empty() && unreadable_area_.contains(p);
    out[i] = unreadable ? CLR_INVALID : screen_pixel(p.x, p.y);
  }
}

void SimDesktop::fill_desktop(int x, int y, int w, int h, Color c) {
  fill_rect(desktop_, x, y, w, h, opaque(c));
}

Bitmap SimDesktop::screenshot() const {
  Bitmap shot(desktop_.width, desktop_.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) shot.at(x, y) = opaque(screen_pixel(x, y));
  }
  return shot;
}

namespace {

bool write_image(const std::string& path, const Bitmap& bmp) {
  const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
  return png ? write_png_file(path, bmp) : write_bmp_file(path, bmp);
}

}  // namespace

bool SimDesktop::write_screenshot(const std::string& path) const {
  return write_image(path, screenshot());
}

bool SimDesktop::write_window(WindowId w, const std::string& path) const {
  const Window* win = window(w);
  return win && write_image(path, win->frame);
}

// --- the mouse

WindowId SimDesktop::window_at(int x, int y) const {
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

Point SimDesktop::client_of(WindowId id, Point screen) const {
  const Window& w = windows_.at(id);
  return {screen.x - w.left, screen.y - w.top};
}

void SimDesktop::mouse_move(int x, int y) {
  const Point before = pointer_;
  pointer_ = {x, y};
  if (dragging_ && windows_.count(dragging_)) {
    Window& w = windows_.at(dragging_);
    w.left += x - before.x;
    w.top += y - before.y;
    report_time();
    if (host_) host_->on_moved(dragging_, {w.left, w.top});
    return;
  }
  const WindowId target = capture_ ? capture_ : window_at(x, y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (host_) host_->on_mouse_move(target, client_of(target, pointer_), buttons_);
}

void SimDesktop::mouse_down(MouseButton b) {
  buttons_ |= shift_flag_of(b);
  const WindowId target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
  if (!target) return;
  foreground_ = target;
  if (windows_.at(target).external) return;
  capture_ = target;
  report_time();
  if (host_) host_->on_mouse_down(target, b, client_of(target, pointer_), buttons_);
}

void SimDesktop::mouse_up(MouseButton b) {
  buttons_ &= ~shift_flag_of(b);
  WindowId target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
  if (dragging_) {
    // The move ends with the release, which then reaches the window itself.
    target = windows_.count(dragging_) ? dragging_ : 0;
    dragging_ = 0;
  }
  if (buttons_ == 0) capture_ = 0;
  if (!target || windows_.at(target).external) return;
  report_time();
  if (host_) host_->on_mouse_up(target, b, client_of(target, pointer_), buttons_);
}

void SimDesktop::click(int x, int y, MouseButton b) {
  mouse_move(x, y);
  mouse_down(b);
  mouse_up(b);
}

void SimDesktop::wheel(int delta) {
  const WindowId target = window_at(pointer_.x, pointer_.y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (host_) host_->on_mouse_wheel(target, delta, client_of(target, pointer_), buttons_);
}

// --- keyboard, hotkeys, foreground

void SimDesktop::key_event(unsigned vk, bool up) {
  key_events_.push_back({now_, vk, up, foreground_});
}

void SimDesktop::press_key(unsigned vk, unsigned modifiers) {
  for (const Hotkey& h : hotkeys_) {
    if (h.vk == vk && h.modifiers == modifiers) {
      report_time();
      if (host_) host_->on_hotkey(h.window, h.id);
      return;
    }
  }
  keys_to_foreground_.push_back(vk);
}

void SimDesktop::take_hotkey(unsigned modifiers, unsigned vk) {
  taken_hotkeys_.emplace_back(modifiers, vk);
}

std::uint16_t SimDesktop::global_add_atom(const std::string& name) {
  auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  const auto atom = static_cast<std::uint16_t>(0xC000 + atoms_.size());
  atoms_.emplace(name, atom);
  return atom;
}

bool SimDesktop::register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) {
  for (const auto& [m, v] : taken_hotkeys_) {
    if (m == modifiers && v == vk) return false;
  }
  for (const Hotkey& h : hotkeys_) {
    if (h.modifiers == modifiers && h.vk == vk) return false;
  }
  hotkeys_.push_back({w, id, modifiers, vk});
  return true;
}

bool SimDesktop::window_rect(WindowId id, Rect& out) {
  const Window* w = window(id);
  if (!w) return false;
  out = {w->left, w->top, w->left + w->desc.width, w->top + w->desc.height};
  return true;
}

std::string SimDesktop::class_name(WindowId id) {
  const Window* w = window(id);
  return w ? w->desc.class_name : std::string();
}

// --- shell, tray, error box, misc

void SimDesktop::open_url(WindowId owner, const std::string& url) {
  urls_.push_back({owner, url});
}

void SimDesktop::tray_add(WindowId, const Bitmap& icon) {
  ++tray_.adds;
  tray_.present = true;
  tray_.icon = icon;
}

void SimDesktop::tray_modify(WindowId, const Bitmap& icon) {
  ++tray_.modifies;
  tray_.icon = icon;
}

void SimDesktop::tray_delete(WindowId) {
  ++tray_.deletes;
  tray_.present = false;
}

void SimDesktop::tray_event(TrayEvent e) {
  if (!tray_.present && e != TrayEvent::TaskbarCreated) return;
  report_time();
  if (host_) host_->on_tray(e);
}

void SimDesktop::restart_taskbar() {
  tray_.present = false;
  report_time();
  if (host_) host_->on_tray(TrayEvent::TaskbarCreated);
}

void SimDesktop::error_box(const std::string& title, const std::string& text) {
  message_boxes_.push_back({now_, title, text});
}

std::uint64_t SimDesktop::performance_counter() {
  // A 10 MHz counter that also moves on between two calls at one instant.
  return static_cast<std::uint64_t>(now_) * 10000u + 37u * ++counter_calls_;
}

}  // namespace bk
