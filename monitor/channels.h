// Per-channel monitoring, written once for CP, HP and MP: sampling ticks,
// reference captures, potion ticks (whether a key may go is the potion
// gate's), channel switches, period selectors and bar visibility. The named
// handlers are thin entries into it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "monitor/bar_windows.h"
#include "monitor/game_window.h"
#include "monitor/potion_gate.h"
#include "monitor/potion_tally.h"
#include "monitor/sampling.h"
#include "settings/options.h"
#include "ui/main_panel.h"
#include "ui/potion_notice.h"

namespace bk {

// The five potion periods, in the order the selectors cycle through them.
inline constexpr std::array<int, 5> kPeriods = {200, 300, 1000, 2000, 5000};

struct Channel {
  BarWindow& bar;
  Picture& on;  // visible while the channel is switched on
  Picture& off;
  Label& reference_text;  // kod1
  Label& current_text;    // kod2
  Label& reference_swatch;
  Label& current_swatch;
  Timer& sampler;
  Timer& potion;
  Button& capture;
  unsigned key;
  std::array<Picture*, 5> selectors;  // by kPeriods index

  bool switched_on() const { return on.visible(); }
};

enum ChannelIndex { kCP = 0, kHP = 1, kMP = 2 };

class Monitor {
 public:
  Monitor(TForm1& cp, TForm2& hp, TForm3& mp, TForm4& panel);
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  Channel& channel(int i) { return channels_[static_cast<std::size_t>(i)]; }
  bool monitoring_active() const { return panel_.Image4.visible(); }
  GameWindow& game() { return game_; }
  const MonitorOptions& options() const { return options_; }
  // Keeps the options; the sampling timers take the new period together.
  void set_options(const MonitorOptions& o);

  // The sample points of the switched-on channels' strips (shown or hidden
  // by the hide-bars picture).
  std::vector<Point> strip_points() const;

  // The whole behaviour, once.
  void sample(Channel& c);
  // Reads the channel's pixel into its current colour text and swatch.
  void read_current(Channel& c);
  // The colour at the channel's sample point for its sampling tick now: read
  // together with every other channel that ticks at this instant.
  Color reading(Channel& c);
  void capture(Channel& c);
  void potion_tick(Channel& c);
  // The channel's last reading shows its bar full: it matches the reference.
  bool full(const Channel& c) const;
  // With covered=skip: the channel's last reading of its strip start no
  // longer matches the start's colour at the capture, so the bar is under
  // something else; a channel without a start colour is never covered.
  bool covered(const Channel& c) const;
  // The colour at channel `i`'s strip start at its last capture; nullopt:
  // none (never captured with covered=skip, or loaded from a profile without it).
  std::optional<Color> start_colour(int i) const {
    return start_colours_[static_cast<std::size_t>(i)];
  }
  // A value that is no readable colour leaves none.
  void set_start_colour(int i, std::optional<Color> c);
  void switch_on(Channel& c);
  void switch_off(Channel& c);
  void advance_period(Channel& c, std::size_t clicked);

  // Named entries.
  void cp_cur_colTimer() { sample(channel(kCP)); }
  void hp_cur_colTimer() { sample(channel(kHP)); }
  void mp_cur_colTimer() { sample(channel(kMP)); }
  void cp_etalon_colClick() { capture(channel(kCP)); }
  void hp_etalon_colClick() { capture(channel(kHP)); }
  void mp_etalon_colClick() { capture(channel(kMP)); }
  void F10Timer() { potion_tick(channel(kCP)); }
  void F11Timer() { potion_tick(channel(kHP)); }
  void F12Timer() { potion_tick(channel(kMP)); }
  void cp_no_chClick() { switch_on(channel(kCP)); }
  void hp_no_chClick() { switch_on(channel(kHP)); }
  void mp_no_chClick() { switch_on(channel(kMP)); }
  void cp_chClick() { switch_off(channel(kCP)); }
  void hp_chClick() { switch_off(channel(kHP)); }
  void mp_chClick() { switch_off(channel(kMP)); }
  void cp200Click() { advance_period(channel(kCP), 0); }
  void cp300Click() { advance_period(channel(kCP), 1); }
  void cp1000Click() { advance_period(channel(kCP), 2); }
  void cp2000Click() { advance_period(channel(kCP), 3); }
  void cp5000Click() { advance_period(channel(kCP), 4); }
  void hp200Click() { advance_period(channel(kHP), 0); }
  void hp300Click() { advance_period(channel(kHP), 1); }
  void hp1000Click() { advance_period(channel(kHP), 2); }
  void hp2000Click() { advance_period(channel(kHP), 3); }
  void hp5000Click() { advance_period(channel(kHP), 4); }
  void mp200Click() { advance_period(channel(kMP), 0); }
  void mp300Click() { advance_period(channel(kMP), 1); }
  void mp1000Click() { advance_period(channel(kMP), 2); }
  void mp2000Click() { advance_period(channel(kMP), 3); }
  void mp5000Click() { advance_period(channel(kMP), 4); }
  void hp5000MouseDown(unsigned shift);
  void Image9Click();
  void Image10Click();

 private:
  void bind();
  std::size_t index_of(const Channel& c) const {
    return static_cast<std::size_t>(&c - channels_.data());
  }
  // No sampling timer is still to fire at this instant.
  bool instant_over() const;
  // After a key went out: the counts, and "out of potions?" when it is due.
  void count_press(Channel& c);
  // The strip start is read with the marker's pixel.
  bool guarded(std::size_t i) const {
    return options_.skip_covered && start_colours_[i].has_value();
  }

  TForm4& panel_;
  std::array<Channel, 3> channels_;
  GameWindow game_;
  SampleInstant instant_;
  UnreadableWatch unreadable_;
  MonitorOptions options_;
  PotionGate gate_;
  PotionTally tally_;
  // No control holds these: plain values, by channel.
  std::array<std::optional<Color>, 3> start_colours_;
  std::array<Color, 3> start_readings_{CLR_INVALID, CLR_INVALID, CLR_INVALID};
  // Made the first time each is needed.
  std::array<std::unique_ptr<PotionNotice>, 3> empty_notices_;
};

// The colour text of a colour value: unsigned decimal.
std::string colour_text(Color c);

}  // namespace bk
