/*
 * Reads the options section of the settings file into the monitor's options and the language. Each
 * number goes through ranged, which clamps a parsed value and sends an overlong decimal to the
 * nearer bound. Words are compared without regard to letter case. A per-channel tolerance that is
 * missing falls back to the shared tolerance.
 */
#include "settings/options.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bk {
namespace {

// The four-iterator std::equal also requires equal lengths, so "fastest" does not match "fast".
bool same_letters(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                    [](char x, char y) {
                      return std::tolower(static_cast<unsigned char>(x)) ==
                             std::tolower(static_cast<unsigned char>(y));
                    });
}

// A number: any the file's integers allow, and a decimal one beyond 32 bits,
// is taken into the range; anything else gives the default.
int ranged(const ProfileFile& file, const char* key, int def, int lo, int hi) {
  const std::string text = file.read_string(kOptionsSection, key, "");
  if (const std::optional<std::int32_t> v = parse_profile_integer(text)) {
    return std::clamp(*v, lo, hi);
  }
  // "99999999999" fails the parse but is all digits, so it gives hi, and "-99999999999" gives lo.
  // "12abc" and a lone "-" are not decimal and give def.
  const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  const bool decimal =
      text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits),
                                          text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!decimal) return def;
  return text.starts_with('-') ? lo : hi;
}

}  // namespace

MonitorOptions read_options(const ProfileFile& file) {
  MonitorOptions o;
  o.fast = same_letters(file.read_string(kOptionsSection, "reaction", "normal"), "fast");
  o.sample_ms = ranged(file, "sample_ms", o.sample_ms, kSampleMsMin, kSampleMsMax);
  const int tolerance = ranged(file, "tolerance", 0, 0, kToleranceMax);
  const char* const per_channel[] = {"cp_tolerance", "hp_tolerance", "mp_tolerance"};
  for (std::size_t i = 0; i < o.tolerance.size(); ++i) {
    // With tolerance=5 and no hp_tolerance, hp gets 5; both are clamped to 0..kToleranceMax.
    o.tolerance[i] = ranged(file, per_channel[i], tolerance, 0, kToleranceMax);
  }
  o.key_hold_ms = ranged(file, "key_hold_ms", 0, 0, kKeyHoldMsMax);
  o.empty_after = ranged(file, "empty_after", o.empty_after, 0, kEmptyAfterMax);
  return o;
}

Language read_language(const ProfileFile& file) {
  // A missing key or any word but "en" in some case gives Russian.
  return same_letters(file.read_string(kOptionsSection, "language", "ru"), "en") ? Language::kEn
                                                                                 : Language::kRu;
}

}  // namespace bk
