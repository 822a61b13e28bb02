#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "platform/bmp.h"
#include "platform/png.h"
#include "resources/our_texts.h"

namespace bk {

SimDesktop::SimDesktop(int width, int height, int dpi, std::int64_t clock_ms)
    : now_(clock_ms),
      start_(clock_ms),
      desktop_(width, height, opaque(rgb(30, 40, 60))),
      dpi_(dpi) {}

SimDesktop::~SimDesktop() = default;

void SimDesktop::report_time() {
  for (Host* h : hosts_) {
    if (h) h->on_time(now_);
  }
}

Host* SimDesktop::host_of(WindowId w) const {
  const Window* win = window(w);
  if (!win || win->process < 0 || static_cast<std::size_t>(win->process) >= hosts_.size()) {
    return nullptr;
  }
  return hosts_[static_cast<std::size_t>(win->process)];
}

bool SimDesktop::any_running() const {
  return std::any_of(hosts_.begin(), hosts_.end(), [](Host* h) { return h && h->running(); });
}

std::optional<std::int64_t> SimDesktop::next_event() const {
  std::optional<std::int64_t> next;
  const auto earlier = [&next](std::int64_t t) {
    if (!next || t < *next) next = t;
  };
  for (Host* h : hosts_) {
    if (!h || !h->running()) continue;
    if (const auto d = h->next_deadline()) earlier(*d);
  }
  for (const HeldKey& k : held_) earlier(k.next_repeat);
  return next;
}

void SimDesktop::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  // The loop runs from here on (if it had not yet): it reports the time now.
  report_time();
  while (any_running()) {
    const auto next = next_event();
    if (!next || *next > target) break;
    now_ = std::max(now_, *next);
    repeat_keys();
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

int SimDesktop::add_process() {
  hosts_.push_back(nullptr);
  return static_cast<int>(hosts_.size()) - 1;
}

void SimDesktop::attach_process(int process, Host& host) {
  hosts_.at(static_cast<std::size_t>(process)) = &host;
}

bool SimDesktop::claim_instance(int process) {
  Host* holder =
      instance_holder_ >= 0 ? hosts_[static_cast<std::size_t>(instance_holder_)] : nullptr;
  // The claim ends with its program, as a named mutex does.
  if (instance_holder_ < 0 || instance_holder_ == process || !holder || !holder->running()) {
    instance_holder_ = process;
    return true;
  }
  report_time();
  holder->on_second_instance();
  return false;
}

// --- windows

WindowId SimDesktop::create_window(const WindowDesc& desc) {
  now_ += creation_ms_;
  return create_window_of(0, desc);
}

WindowId SimDesktop::create_window_of(int process, const WindowDesc& desc) {
  const WindowId id = next_window_++;
  Window& w = windows_[id];
  w.process = process;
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
  if (Host* h = host_of(id)) h->on_dpi_changed(id, dpi);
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
  w.process = kExternal;
  raise(w);
  return id;
}

void SimDesktop::set_elevated(WindowId id, bool elevated) {
  if (auto it = windows_.find(id); it != windows_.end()) it->second.elevated = elevated;
}

void SimDesktop::set_foreground(WindowId w) {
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
  if (it == windows_.end() || !it->second.visible) return;
  raise(it->second);
  set_foreground(id);
}

WindowId SimDesktop::other_window_at_for(int process, int x, int y) const {
  const auto order = stacking();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window& w = windows_.at(*it);
    if (!w.visible || w.process == process) continue;
    const std::int64_t cx = std::int64_t{x} - w.left;
    const std::int64_t cy = std::int64_t{y} - w.top;
    if (cx < 0 || cy < 0 || cx >= w.desc.width || cy >= w.desc.height) continue;
    return *it;
  }
  return 0;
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
  if (it == windows_.end()) return;
  if (visible && it->second.visible) {
    raise(it->second);
    return;
  }
  if (it->second.visible == visible) return;
  it->second.visible = visible;
  if (visible) {
    raise(it->second);
    it->second.shown_at = now_;
  }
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
  ++it->second.presents;
  it->second.desc.width = frame.width;
  it->second.desc.height = frame.height;
}

void SimDesktop::set_cursor(WindowId w, Cursor c) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second.cursor = c;
}

void SimDesktop::set_monitors(std::vector<Rect> monitors, std::size_t primary) {
  monitors_ = std::move(monitors);
  primary_ = primary < monitors_.size() ? primary : 0;
}

Rect SimDesktop::screen_rect() {
  return monitors_.empty() ? desktop_rect() : monitors_[primary_];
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

Cursor SimDesktop::cursor_at(int x, int y) const {
  const WindowId w = window_at(x, y);
  return w == 0 ? Cursor::Arrow : windows_.at(w).cursor;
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
    if (Host* h = host_of(dragging_)) h->on_moved(dragging_, {w.left, w.top});
    return;
  }
  const WindowId target = capture_ ? capture_ : window_at(x, y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (Host* h = host_of(target)) h->on_mouse_move(target, client_of(target, pointer_), buttons_);
}

void SimDesktop::mouse_down(MouseButton b) {
  buttons_ |= shift_flag_of(b);
  const WindowId target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
  if (!target) return;
  // A window that takes no focus leaves it where it is.
  if (!windows_.at(target).desc.no_activate) set_foreground(target);
  if (!windows_.count(target) || windows_.at(target).external) return;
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
  const WindowId target = window_at(pointer_.x, pointer_.y);
  if (!target || windows_.at(target).external) return;
  report_time();
  if (Host* h = host_of(target)) {
    h->on_mouse_wheel(target, delta, client_of(target, pointer_), buttons_);
  }
}

// --- keyboard, hotkeys, foreground

void SimDesktop::key_event(unsigned vk, bool up) {
  key_events_.push_back({now_, vk, up, foreground_});
}

bool SimDesktop::input_blocked(WindowId w) {
  const Window* win = window(w);
  return win && win->elevated;
}

std::string SimDesktop::input_blocked_cause() {
  return kGameElevatedText;
}

bool SimDesktop::key_held(unsigned vk) {
  return std::any_of(held_.begin(), held_.end(), [vk](const HeldKey& k) { return k.vk == vk; });
}

void SimDesktop::refresh_foreground() {
  if (foreground_ == reported_foreground_) return;
  reported_foreground_ = foreground_;
  // Asked from inside the program's handler: no time report, only the news.
  if (hosts_[0]) hosts_[0]->on_foreground(foreground_);
}

namespace {

unsigned combination(unsigned modifiers) {
  return modifiers & ~static_cast<unsigned>(kModNoRepeat);
}

}  // namespace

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
  if (Host* host = host_of(foreground_)) host->on_key(foreground_, vk, false);
}

void SimDesktop::key_down(unsigned vk, unsigned modifiers) {
  held_.push_back({vk, modifiers, now_ + kRepeatDelayMs});
  type_key(vk, modifiers, false);
}

void SimDesktop::key_up(unsigned vk) {
  std::erase_if(held_, [vk](const HeldKey& k) { return k.vk == vk; });
  report_time();
  if (Host* host = host_of(foreground_)) host->on_key(foreground_, vk, false);
}

void SimDesktop::repeat_keys() {
  for (HeldKey& k : held_) {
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
  const auto atom = static_cast<std::uint16_t>(0xC000 + atoms_.size());
  atoms_.emplace(name, atom);
  return atom;
}

bool SimDesktop::register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) {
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

void SimDesktop::tray_add(WindowId owner, const Bitmap& icon) {
  tray_owner_ = owner;
  ++tray_.adds;
  tray_.present = true;
  tray_.icon = icon;
}

void SimDesktop::tray_modify(WindowId, const Bitmap& icon) {
  ++tray_.modifies;
  tray_.icon = icon;
}

void SimDesktop::tray_set_tip(WindowId, const std::string& tip) {
  tray_.tips.push_back({now_, tip});
  tray_.tip = tip;
}

void SimDesktop::tray_delete(WindowId) {
  ++tray_.deletes;
  tray_.present = false;
}

void SimDesktop::tray_event(TrayEvent e) {
  if (!tray_.present && e != TrayEvent::TaskbarCreated) return;
  report_time();
  if (Host* h = host_of(tray_owner_)) h->on_tray(e);
}

void SimDesktop::restart_taskbar() {
  tray_.present = false;
  tray_.tip.clear();
  report_time();
  if (Host* h = host_of(tray_owner_)) h->on_tray(TrayEvent::TaskbarCreated);
}

void SimDesktop::restore_app() {
  report_time();
  if (hosts_[0]) hosts_[0]->on_restore();
}

void SimDesktop::error_box(const std::string& title, const std::string& text) {
  message_boxes_.push_back({now_, title, text});
}

std::uint64_t SimDesktop::performance_counter() {
  if (!counter_available_) return 0;
  // A 10 MHz counter that also moves on between two calls at one instant.
  return static_cast<std::uint64_t>(now_) * 10000u + 37u * ++counter_calls_;
}

}  // namespace bk
