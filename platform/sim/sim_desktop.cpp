// The simulated desktop's world: its clock and programs, the screen and
// the taskbar.
#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "platform/bmp.h"
#include "platform/png.h"

namespace bk {

// Both the current time and the start time begin at clock_ms, and the desktop picture starts
// filled with one opaque colour.
SimDesktop::SimDesktop(int width, int height, int dpi, std::int64_t clock_ms)
    : now_(clock_ms),
      start_(clock_ms),
      desktop_(width, height, opaque(rgb(30, 40, 60))),
      dpi_(dpi) {}

SimDesktop::~SimDesktop() = default;

// Every attached host hears the current time; slots reserved by add_process but not yet attached
// are null and are skipped.
void SimDesktop::report_time() {
  for (Host* h : hosts_) {
    if (h) h->on_time(now_);
  }
}

// Null when the window is unknown or its process number is negative or past the end of hosts_;
// otherwise the host attached for that process, which may itself still be null.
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

// The earliest instant anything is due: the deadlines of running hosts and the next repeat of
// every held key. Example: deadlines 120 and 90 with a key due at 100 give 90. Empty when nothing
// is pending.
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

// Example: now_ 1000 and advance(50) with a deadline at 1020 and the next at 1080: the clock stops
// at 1020 and hosts are told, then 1080 lies past 1050, so the loop ends and 1050 is reported.
// Hosts must move their deadline past now_ in on_time, or the loop keeps stopping at the same
// instant.
void SimDesktop::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  // The loop runs from here on (if it had not yet): it reports the time now.
  report_time();
  while (any_running()) {
    const auto next = next_event();
    if (!next || *next > target) break;
    // A deadline already in the past is handled at the present time; the clock never moves
    // backwards.
    now_ = std::max(now_, *next);
    repeat_keys();
    report_time();
  }
  now_ = target;
  report_time();
}

// Reserves a null host slot; its index is the new program's process number.
int SimDesktop::add_process() {
  hosts_.push_back(nullptr);
  return static_cast<int>(hosts_.size()) - 1;
}

// at() throws for a process number never handed out by add_process.
void SimDesktop::attach_process(int process, Host& host) {
  hosts_.at(static_cast<std::size_t>(process)) = &host;
}

// --- the screen

Color SimDesktop::composite(int x, int y, std::size_t from) const {
  // order runs bottom to top, so i counts down from the top; from skips the windows already looked
  // at, and the recursion uses it to find what lies beneath a translucent window. Other programs'
  // windows are skipped, because their picture is the desktop itself.
  const auto order = stacking();
  for (std::size_t i = from; i < order.size(); ++i) {
    const Window& w = windows_.at(order[order.size() - 1 - i]);
    if (!w.visible || w.external) continue;
    // 64-bit arithmetic keeps the subtraction from overflowing for coordinates far from the
    // window.
    const std::int64_t cx = std::int64_t{x} - w.left;
    const std::int64_t cy = std::int64_t{y} - w.top;
    if (cx < 0 || cy < 0 || cx >= w.frame.width || cy >= w.frame.height) continue;
    const Color c = color_of_argb(w.frame.at(static_cast<int>(cx), static_cast<int>(cy)));
    // A pixel matching the colour key is see-through, so the next window down is tried.
    if (w.desc.color_key && c == w.desc.key) continue;
    if (w.desc.alpha >= 255) return c;
    const Color below = composite(x, y, i + 1);
    // The window's colour takes its alpha in the top byte and is blended over whatever lies
    // beneath it.
    const Argb mixed = blend_over(
        opaque(below), (opaque(c) & 0x00FFFFFFu) | (static_cast<Argb>(w.desc.alpha) << 24));
    return color_of_argb(mixed);
  }
  // Only points that no window covers and that lie outside the desktop give CLR_INVALID.
  if (!desktop_.contains(x, y)) return CLR_INVALID;
  return color_of_argb(desktop_.at(x, y));
}

Color SimDesktop::screen_pixel(int x, int y) const {
  return composite(x, y, 0);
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
  // The length test means a path of exactly ".png" is written as BMP.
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

// --- the taskbar

void SimDesktop::tray_event(TrayEvent e) {
  // While no icon is present, only TaskbarCreated reaches the owner; every other tray event is
  // dropped.
  if (!tray_.present && e != TrayEvent::TaskbarCreated) return;
  report_time();
  if (Host* h = host_of(tray_owner_)) h->on_tray(e);
}

// The icon and tip are cleared before the owner is told, so the program has to add its icon again.
void SimDesktop::restart_taskbar() {
  tray_.present = false;
  tray_.tip.clear();
  report_time();
  if (Host* h = host_of(tray_owner_)) h->on_tray(TrayEvent::TaskbarCreated);
}

void SimDesktop::restore_app() {
  report_time();
  // Only process 0 is asked to restore itself.
  if (!hosts_.empty() && hosts_[0]) hosts_[0]->on_restore();
}

}  // namespace bk
