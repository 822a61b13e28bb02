// config.ini's [options] section: how the channels react. Older versions
// ignore the section; without it the program behaves as it always did.
//   [options]
//   reaction=fast    ; or normal (the default)
//   sample_ms=250    ; the sampling period, 100 to 1000 (default 500)
//   language=en      ; or ru (the default): the words on the pictures
#pragma once

#include "monitor/channels.h"
#include "resources/language.h"
#include "settings/profile_file.h"

namespace bk {

inline constexpr const char* kOptionsSection = "options";
inline constexpr int kSampleMsMin = 100;
inline constexpr int kSampleMsMax = 1000;

// "fast" in any letter case is fast; any other reaction is normal. A
// sample_ms outside 100..1000 is taken to the nearer end; one that is not a
// number gives the default, 500.
MonitorOptions read_options(const ProfileFile& file);

// "en" in any letter case is English; anything else, or nothing, Russian.
// Read once, at start.
Language read_language(const ProfileFile& file);

}  // namespace bk
