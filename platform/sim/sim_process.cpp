// A simulated program's screen reads, keys, shell and clock.
#include "platform/sim/sim_process.h"

#include <algorithm>

namespace bk {

void SimProcess::read_pixels(std::span<const Point> points, std::span<Color> out) {
  // Every call and every point are counted and logged, even when the screen is unreadable; only as
  // many points as both spans hold are filled.
  ++desk_.pixel_read_calls_;
  desk_.read_log_.push_back({desk_.now_, std::vector<Point>(points.begin(), points.end())});
  for (std::size_t i = 0; i < points.size() && i < out.size(); ++i) {
    ++desk_.pixel_reads_;
    const Point p = points[i];
    // Unreadable means a cause other than Unknown has been set and the point lies in the given
    // area.
    const bool unreadable =
        desk_.unreadable_cause_ != Cause::Unknown && desk_.unreadable_area_.contains(p);
    out[i] = unreadable ? CLR_INVALID : desk_.screen_pixel(p.x, p.y);
  }
}

void SimProcess::key_event(unsigned vk, bool up) {
  // Only recorded, with the foreground at that moment; no window receives it.
  desk_.key_events_.push_back({desk_.now_, vk, up, desk_.foreground_});
}

bool SimProcess::input_blocked(WindowId w) {
  const SimDesktop::Window* win = desk_.window(w);
  return win && win->elevated;
}

bool SimProcess::key_held(unsigned vk) {
  return std::any_of(desk_.held_.begin(), desk_.held_.end(),
                     [vk](const SimDesktop::HeldKey& k) { return k.vk == vk; });
}

void SimProcess::refresh_foreground() {
  // Does nothing unless the foreground has changed since it was last reported.
  if (desk_.foreground_ == desk_.reported_foreground_) return;
  desk_.reported_foreground_ = desk_.foreground_;
  // Asked from inside the program's handler: no time report, only the news.
  if (Host* h = desk_.hosts_.at(static_cast<std::size_t>(process_)))
    h->on_foreground(desk_.foreground_);
}

Cause SimProcess::input_blocked_cause() {
  return Cause::GameElevated;
}

bool SimProcess::claim_single_instance() {
  // The claim passes to the caller when there is no holder, when the caller is the holder already,
  // or when the holder's host is absent or no longer running. Otherwise the holder hears
  // on_second_instance and the caller is refused.
  Host* holder = desk_.instance_holder_ >= 0
                     ? desk_.hosts_[static_cast<std::size_t>(desk_.instance_holder_)]
                     : nullptr;
  // The claim ends with its program, as a named mutex does.
  if (desk_.instance_holder_ < 0 || desk_.instance_holder_ == process_ || !holder ||
      !holder->running()) {
    desk_.instance_holder_ = process_;
    return true;
  }
  desk_.report_time();
  holder->on_second_instance();
  return false;
}

void SimProcess::open_url(WindowId owner, const std::string& url) {
  desk_.urls_.push_back({owner, url});
}

void SimProcess::tray_add(WindowId owner, const Bitmap& icon) {
  desk_.tray_owner_ = owner;
  ++desk_.tray_.adds;
  desk_.tray_.present = true;
  desk_.tray_.icon = icon;
}

// Replaces the icon without making it present.
void SimProcess::tray_modify(WindowId, const Bitmap& icon) {
  ++desk_.tray_.modifies;
  desk_.tray_.icon = icon;
}

void SimProcess::tray_set_tip(WindowId, const std::string& tip) {
  // Every tip is kept with its time, as well as the current one.
  desk_.tray_.tips.push_back({desk_.now_, tip});
  desk_.tray_.tip = tip;
}

void SimProcess::tray_delete(WindowId) {
  ++desk_.tray_.deletes;
  desk_.tray_.present = false;
}

void SimProcess::error_box(const std::string& title, const std::string& text) {
  desk_.message_boxes_.push_back({desk_.now_, title, text});
}

std::uint64_t SimProcess::performance_counter() {
  if (!desk_.counter_available_) return 0;
  // A 10 MHz counter that also moves on between two calls at one instant.
  return static_cast<std::uint64_t>(desk_.now_) * 10000u + 37u * ++desk_.counter_calls_;
}

int SimProcess::run(Host& host) {
  // Attaching and reporting the time is all there is to it; returns at once, and the test drives
  // the clock with advance().
  attach(host);
  desk_.report_time();
  return 0;
}

}  // namespace bk
