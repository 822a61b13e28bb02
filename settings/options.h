// config.ini's [options] section: how the channels react. Older versions
// ignore the section; without it the program behaves as it always did.
//   [options]
//   reaction=fast    ; or normal (the default)
//   sample_ms=250    ; the sampling period, 20 to 1000 (default 500)
//   tolerance=8      ; how far R, G and B may drift from the reference, 0 to 255
//   hp_tolerance=20  ; the same for one channel (cp_, hp_, mp_)
//   key_hold_ms=30   ; how long a potion key stays down, 0 to 100
//   empty_after=5    ; presses in a row before "out of potions?" (0: never)
//   language=en      ; or ru (the default): the words on the pictures
#pragma once

#include <array>

#include "resources/language.h"
#include "settings/profile_file.h"

namespace bk {

inline constexpr const char* kOptionsSection = "options";
// The highest tolerance: every colour matches every other.
inline constexpr int kToleranceMax = 255;

// How the channels react; config.ini's [options] section. The defaults are
// the program's behaviour without it.
struct MonitorOptions {
  static constexpr int kSampleMs = 500;
  // A sampling tick that finds the bar below its marker presses at once
  // when the channel's potion period has passed since its last press.
  bool fast = false;
  // The period of the three sampling timers.
  int sample_ms = kSampleMs;
  // How far each of red, green and blue may be from the reference for a
  // reading to count as full, by channel; 0: the exact colour.
  std::array<int, 3> tolerance{};
  // How long a potion key stays down, 0 to 100 ms; 0: up at once.
  int key_hold_ms = 0;
  // Presses in a row without a full reading after which the channel's
  // "out of potions?" notice shows; 0: never.
  int empty_after = 5;

  bool operator==(const MonitorOptions&) const = default;
};

inline constexpr int kSampleMsMin = 20;
inline constexpr int kSampleMsMax = 1000;
inline constexpr int kEmptyAfterMax = 1000;
inline constexpr int kKeyHoldMsMax = 100;

// "fast" in any letter case is fast; any other reaction is normal. A number
// outside its range is taken to the nearer end; one that is not a number
// gives the default. A channel's tolerance is tolerance= unless it has its own.
MonitorOptions read_options(const ProfileFile& file);

// "en" in any letter case is English; anything else, or nothing, Russian.
// Read once, at start.
Language read_language(const ProfileFile& file);

}  // namespace bk
