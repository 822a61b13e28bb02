/*
 * Runs the practice game in a platform window and writes its report. The constructor sets the game
 * up from the options and shows the first frame; the platform then drives on_time, on_key,
 * on_mouse_down and on_expose. Game time counts from the first on_time call, frames are presented
 * on kTickMs boundaries, and next_deadline tells the platform when the next one is due. Reports
 * are written to a temporary file that the replace callback then moves over the target.
 */
#include "tools/practice/practice_host.h"

#include <fstream>

#include "platform/paths.h"

namespace practice {

// The stream lives in its own block so the file is closed before replace moves it onto `path`. A
// failed write returns false and leaves `path` untouched.
bool write_report_file(const std::string& path, const std::string& text, ReplaceFile replace) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(bk::path_of_utf8(tmp), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  return replace(tmp, path);
}

PracticeHost::PracticeHost(bk::Platform& platform, const Options& o, const HostTraits& traits)
    : platform_(platform), options_(o), traits_(traits), game_(o.drain, o.seed) {
  // Pausing at time 0 means a game that starts paused never drains before its first unpause.
  game_.set_realism(Realism{o.shimmer, o.stock, o.refill_ms});
  game_.set_screens(o.screens);
  if (o.markers) game_.set_markers(*o.markers);
  game_.set_paused(o.paused, 0);
  bk::WindowDesc d;
  d.class_name = "BarkeepPractice";
  d.caption = "Barkeep practice";
  d.left = o.x;
  d.top = o.y;
  d.width = kWindowWidth;
  d.height = kWindowHeight;
  window_ = platform_.create_window(d);
  platform_.present(window_, game_.draw());
  platform_.show_window(window_, true);
}

bool PracticeHost::write_report() const {
  return write_report_file(options_.report, game_.report(run_ms()), traits_.replace_file);
}

void PracticeHost::on_time(std::int64_t now_ms) {
  // The first call fixes the start, and the game is then advanced to run_ms(). A duration of zero
  // or less never stops the run.
  if (start_ < 0) start_ = now_ms;
  now_ = now_ms;
  game_.advance(run_ms());
  if (options_.duration_s > 0 &&
      run_ms() >= static_cast<std::int64_t>(options_.duration_s * 1000)) {
    running_ = false;
  }
  if (traits_.present_every_report || run_ms() >= next_draw_) {
    // Rounds up to the next multiple of kTickMs: a run of 2 ticks plus 3 ms sets the next draw at
    // 3 ticks.
    next_draw_ = run_ms() - run_ms() % kTickMs + kTickMs;
    platform_.present(window_, game_.draw());
  }
}

std::optional<std::int64_t> PracticeHost::next_deadline() const {
  // Nothing is due before the first on_time; after it the deadline is absolute, start_ plus
  // next_draw_.
  if (start_ < 0) return std::nullopt;
  return start_ + next_draw_;
}

void PracticeHost::on_mouse_down(bk::WindowId w, bk::MouseButton b, bk::Point, unsigned) {
  if (b == bk::MouseButton::Left) platform_.begin_move_drag(w);
}

void PracticeHost::on_expose(bk::WindowId) {
  platform_.present(window_, game_.draw());
}

// Releases are ignored and other keys return without a redraw. F10..F12 map to bars 0..2 by
// subtraction, which needs the three key codes to be consecutive. A report is written after each
// handled key only when the trait asks for it and a report path is set.
void PracticeHost::on_key(bk::WindowId, unsigned vk, bool down) {
  if (!down) return;
  if (vk == kVkSpace) {
    game_.set_paused(!game_.paused(), run_ms());
  } else if (vk >= bk::kVkF10 && vk <= bk::kVkF12) {
    game_.potion(static_cast<int>(vk - bk::kVkF10), run_ms());
  } else {
    return;
  }
  platform_.present(window_, game_.draw());
  if (traits_.report_each_key && !options_.report.empty()) write_report();
}

}  // namespace practice
