#include "monitor/channels.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "monitor/colour_match.h"
#include "resources/our_texts.h"

namespace bk {

std::string colour_text(Color c) {
  return std::to_string(c);
}

Monitor::Monitor(TForm1& cp, TForm2& hp, TForm3& mp, TForm4& p)
    : panel_(p),
      channels_{{
          {cp,
           p.cp_ch,
           p.cp_no_ch,
           p.cp_kod1,
           p.cp_kod2,
           p.sLabel2,
           p.sLabel1,
           p.cp_cur_col,
           p.F10,
           p.cp_etalon_col,
           kVkF10,
           {&p.cp200, &p.cp300, &p.cp1000, &p.cp2000, &p.cp5000}},
          {hp,
           p.hp_ch,
           p.hp_no_ch,
           p.hp_kod1,
           p.hp_kod2,
           p.sLabel4,
           p.sLabel3,
           p.hp_cur_col,
           p.F11,
           p.hp_etalon_col,
           kVkF11,
           {&p.hp200, &p.hp300, &p.hp1000, &p.hp2000, &p.hp5000}},
          {mp,
           p.mp_ch,
           p.mp_no_ch,
           p.mp_kod1,
           p.mp_kod2,
           p.sLabel6,
           p.sLabel5,
           p.mp_cur_col,
           p.F12,
           p.mp_etalon_col,
           kVkF12,
           {&p.mp200, &p.mp300, &p.mp1000, &p.mp2000, &p.mp5000}},
      }},
      game_(p.app()),
      gate_(p.app(), game_) {
  bind();
  panel_.CoolTrayIcon1.set_counts(tally_.counts());
}

void Monitor::bind() {
  panel_.cp_cur_col.OnTimer = [this] { cp_cur_colTimer(); };
  panel_.hp_cur_col.OnTimer = [this] { hp_cur_colTimer(); };
  panel_.mp_cur_col.OnTimer = [this] { mp_cur_colTimer(); };
  panel_.cp_etalon_col.OnClick = [this] { cp_etalon_colClick(); };
  panel_.hp_etalon_col.OnClick = [this] { hp_etalon_colClick(); };
  panel_.mp_etalon_col.OnClick = [this] { mp_etalon_colClick(); };
  panel_.F10.OnTimer = [this] { F10Timer(); };
  panel_.F11.OnTimer = [this] { F11Timer(); };
  panel_.F12.OnTimer = [this] { F12Timer(); };
  panel_.cp_no_ch.OnClick = [this] { cp_no_chClick(); };
  panel_.hp_no_ch.OnClick = [this] { hp_no_chClick(); };
  panel_.mp_no_ch.OnClick = [this] { mp_no_chClick(); };
  panel_.cp_ch.OnClick = [this] { cp_chClick(); };
  panel_.hp_ch.OnClick = [this] { hp_chClick(); };
  panel_.mp_ch.OnClick = [this] { mp_chClick(); };
  panel_.cp200.OnClick = [this] { cp200Click(); };
  panel_.cp300.OnClick = [this] { cp300Click(); };
  panel_.cp1000.OnClick = [this] { cp1000Click(); };
  panel_.cp2000.OnClick = [this] { cp2000Click(); };
  panel_.cp5000.OnClick = [this] { cp5000Click(); };
  panel_.hp200.OnClick = [this] { hp200Click(); };
  panel_.hp300.OnClick = [this] { hp300Click(); };
  panel_.hp1000.OnClick = [this] { hp1000Click(); };
  panel_.hp2000.OnClick = [this] { hp2000Click(); };
  panel_.hp5000.OnClick = [this] { hp5000Click(); };
  panel_.mp200.OnClick = [this] { mp200Click(); };
  panel_.mp300.OnClick = [this] { mp300Click(); };
  panel_.mp1000.OnClick = [this] { mp1000Click(); };
  panel_.mp2000.OnClick = [this] { mp2000Click(); };
  panel_.mp5000.OnClick = [this] { mp5000Click(); };
  panel_.hp5000.OnMouseDown = [this](MouseButton, unsigned shift, int, int) {
    hp5000MouseDown(shift);
  };
  panel_.Image9.OnClick = [this] { Image9Click(); };
  panel_.Image10.OnClick = [this] { Image10Click(); };
  for (Channel& c : channels_) {
    // A potion tick with equal texts does nothing (see potion_tick); the
    // texts change only in handlers.
    c.potion.Idle = [this, &c] { return full(c); };
    c.bar.capture_reference = [&c] { c.capture.click(); };
    // The player chooses the game by dropping a strip onto it.
    c.bar.OnMoveDragEnd = [this, &c] {
      const Point at = c.bar.sample_point();
      game_.choose(panel_.app().platform().other_window_at(at.x, at.y));
    };
  }
  game_.strips = [this] { return strip_points(); };
  gate_.OnPressed = [this](std::size_t i) { count_press(channels_[i]); };
}

std::vector<Point> Monitor::strip_points() const {
  std::vector<Point> points;
  for (const Channel& c : channels_) {
    if (c.switched_on()) points.push_back(c.bar.sample_point());
  }
  return points;
}

void Monitor::read_current(Channel& c) {
  const Color value = reading(c);
  if (&c == &channel(kCP)) panel_.Panel1.set_color(value);
  if (c.switched_on()) c.current_swatch.set_color(value);
  c.current_text.set_caption(colour_text(value));
  // The bar is back: the run of unanswered presses is over.
  const std::size_t i = index_of(c);
  if (full(c) && tally_.answered(i) && empty_notices_[i]) empty_notices_[i]->hide();
}

void Monitor::set_options(const MonitorOptions& o) {
  options_ = o;
  gate_.set_hold_ms(o.key_hold_ms);
  // A new period restarts a timer's count: all three now, so they still fire together.
  for (Channel& c : channels_) c.sampler.set_interval(o.sample_ms);
}

void Monitor::sample(Channel& c) {
  read_current(c);
  // Enabling a running timer changes nothing, so its period runs on across ticks.
  const bool run = c.switched_on() && monitoring_active();
  c.potion.set_enabled(run);
  // The reading is this instant's: no second look.
  if (options_.fast && run && !full(c) && !covered(c)) gate_.react_at_once(index_of(c), c);

  // Decided after the instant's last tick, so an error box (whose loop keeps
  // the timers running) leaves the sampling timers firing together.
  Application& app = panel_.app();
  // A switch of the window in front that no notification told (Wine tells
  // none that moves no keyboard focus) is seen within one sampling period.
  if (instant_over()) app.platform().refresh_foreground();
  if (instant_over() && unreadable_.take_warning(app.now(), monitoring_active())) {
    const std::string cause = cause_text(app.platform().unreadable_screen_cause());
    if (!cause.empty()) throw std::runtime_error(cause);
  }
}

Color Monitor::reading(Channel& c) {
  Application& app = panel_.app();
  const std::size_t i = index_of(c);
  const Point at = c.bar.sample_point();
  const Point start = c.bar.start_point();
  std::optional<Color> known = instant_.find(app.now(), i, at);
  std::optional<Color> known_start =
      guarded(i) ? instant_.find_start(app.now(), i, start) : std::optional<Color>(CLR_INVALID);
  if (!known || !known_start) {
    // The first tick of this instant (or its point moved since): this channel
    // and every channel that will read at this instant too (its sampling
    // timer, or its potion timer while its bar looks drained, still to fire
    // now), with the strip starts of the guarded ones.
    SampleInstant::Points points;
    SampleInstant::Points starts;
    for (std::size_t k = 0; k < channels_.size(); ++k) {
      const Channel& other = channels_[k];
      const bool reads_now = other.sampler.due() || (other.potion.due() && !full(other));
      if (k != i && !reads_now) continue;
      points[k] = other.bar.sample_point();
      if (guarded(k)) starts[k] = other.bar.start_point();
    }
    const SampleInstant::Outcome outcome =
        instant_.read(app.platform(), app.now(), points, app.platform().desktop_rect(), starts);
    unreadable_.record(app.now(), monitoring_active(), outcome);
    known = instant_.find(app.now(), i, at);
    known_start = instant_.find_start(app.now(), i, start);
  }
  if (guarded(i)) start_readings_[i] = known_start.value_or(CLR_INVALID);
  return known.value_or(CLR_INVALID);
}

bool Monitor::instant_over() const {
  for (const Channel& c : channels_) {
    if (c.sampler.due()) return false;
  }
  return true;
}

void Monitor::capture(Channel& c) {
  Platform& platform = panel_.app().platform();
  const Point p = c.bar.sample_point();
  Color value = CLR_INVALID;
  if (options_.skip_covered) {
    // The bar is full now: its start's colour is the one a cover changes.
    const std::array<Point, 2> at = {p, c.bar.start_point()};
    std::array<Color, 2> got = {CLR_INVALID, CLR_INVALID};
    platform.read_pixels(at, got);
    value = got[0];
    set_start_colour(static_cast<int>(index_of(c)), got[1]);
  } else {
    value = platform.read_pixel(p.x, p.y);
    // A start colour from before may no longer be this bar's.
    start_colours_[index_of(c)].reset();
  }
  c.reference_swatch.set_color(value);
  c.reference_text.set_caption(colour_text(value));
}

void Monitor::set_start_colour(int i, std::optional<Color> c) {
  const std::size_t k = static_cast<std::size_t>(i);
  start_colours_[k] = c && *c <= 0xFFFFFFu ? c : std::nullopt;
  start_readings_[k] = CLR_INVALID;
}

bool Monitor::full(const Channel& c) const {
  return colours_match(c.reference_text.caption(), c.current_text.caption(),
                       options_.tolerance[index_of(c)]);
}

bool Monitor::covered(const Channel& c) const {
  const std::size_t i = index_of(c);
  if (!guarded(i)) return false;
  return !colours_match(colour_text(*start_colours_[i]), colour_text(start_readings_[i]),
                        options_.tolerance[i]);
}

void Monitor::potion_tick(Channel& c) {
  if (full(c)) return;
  // The sample may be up to a sampling period old: a potion that came since
  // has refilled the bar, and a press now would be wasted.
  read_current(c);
  // Under a menu, a dimmed or a blank screen the bar only looks drained.
  if (full(c) || covered(c)) return;
  gate_.press(index_of(c), c);
}

void Monitor::count_press(Channel& c) {
  const std::size_t i = index_of(c);
  const bool empty = tally_.pressed(i, options_.empty_after);
  panel_.CoolTrayIcon1.set_counts(tally_.counts());
  if (!empty) return;
  std::unique_ptr<PotionNotice>& notice = empty_notices_[i];
  if (!notice) notice = std::make_unique<PotionNotice>(panel_.app(), i);
  notice->show();
  panel_.MediaPlayer1.Play();
}

void Monitor::switch_on(Channel& c) {
  c.on.show();
  c.off.hide();
  c.bar.set_top(panel_.top() - 30);
  c.bar.set_left(panel_.left());
  panel_.MediaPlayer2.Play();
  c.bar.show();
  // Never a choice of the game: only a lost game's program may come back.
  game_.strips_changed();
}

void Monitor::switch_off(Channel& c) {
  c.on.hide();
  c.off.show();
  c.bar.hide();
  game_.strips_changed();
}

void Monitor::advance_period(Channel& c, std::size_t clicked) {
  const std::size_t next = (clicked + 1) % kPeriods.size();
  c.selectors[next]->show();
  c.selectors[clicked]->hide();
  c.potion.set_interval(kPeriods[next]);
}

void Monitor::hp5000MouseDown(unsigned shift) {
  if (shift & kShiftRight) panel_.close();
}

void Monitor::Image9Click() {
  for (Channel& c : channels_) c.bar.hide();
  panel_.Image10.show();
}

void Monitor::Image10Click() {
  for (Channel& c : channels_) {
    if (c.switched_on()) c.bar.show();
  }
  panel_.Image10.hide();
  game_.strips_changed();
}

}  // namespace bk
