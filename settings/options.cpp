#include "settings/options.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bk {
namespace {

bool same_letters(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                    [](char x, char y) {
                      return std::tolower(static_cast<unsigned char>(x)) ==
                             std::tolower(static_cast<unsigned char>(y));
                    });
}

// The period: any number the file's integers allow, and a decimal one beyond
// 32 bits, is taken into the range; anything else gives the default.
int sample_ms(const ProfileFile& file, int def) {
  const std::string text = file.read_string(kOptionsSection, "sample_ms", "");
  if (const std::optional<std::int32_t> v = parse_profile_integer(text)) {
    return std::clamp(*v, kSampleMsMin, kSampleMsMax);
  }
  const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  const bool decimal =
      text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits),
                                          text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!decimal) return def;
  return text.starts_with('-') ? kSampleMsMin : kSampleMsMax;
}

}  // namespace

MonitorOptions read_options(const ProfileFile& file) {
  MonitorOptions o;
  o.fast = same_letters(file.read_string(kOptionsSection, "reaction", "normal"), "fast");
  o.sample_ms = sample_ms(file, o.sample_ms);
  return o;
}

Language read_language(const ProfileFile& file) {
  return same_letters(file.read_string(kOptionsSection, "language", "ru"), "en") ? Language::kEn
                                                                                 : Language::kRu;
}

}  // namespace bk
