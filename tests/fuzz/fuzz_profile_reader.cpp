// Fuzzes the settings-file reader, the writer and the integer conversion on arbitrary text.
// Input: the file, then a value to write, then a byte with the value's length, then a byte
// that picks the key and the line end of a new file. Control bytes go last so that the
// golden files make good seeds as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "settings/profile_file.h"
#include "settings/profile_keys.h"
#include "settings/profile_text.h"

namespace {

constexpr const auto& kKeys = bk::kProfileKeys;
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

void check_integer(std::string_view text) {
  const std::optional<std::int32_t> value = bk::parse_profile_integer(text);
  // What write_integer stores must read back as the same number.
  if (value) check(bk::parse_profile_integer(std::to_string(*value)) == value, "integer text");
}

// CRLF counts as one line end, as in the reader.
std::size_t line_ends(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') ++n;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  check_integer(all);
  if (size < 2) return 0;

  const std::uint8_t pick = data[size - 1];
  const bk::ProfileKey& target = kKeys[pick % kKeyCount];
  const std::string_view new_line_end = (pick & 0x80) != 0 ? "\r\n" : "\n";
  const std::size_t value_size = std::min<std::size_t>(data[size - 2] % 32, size - 2);
  const std::string_view text = all.substr(0, size - 2 - value_size);
  const std::string_view value = all.substr(text.size(), value_size);

  std::optional<std::string> before[kKeyCount];
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    before[i] = bk::profile::find_value(text, kKeys[i].section, kKeys[i].key);
    if (before[i]) {
      check(before[i]->size() <= bk::profile::kMaxValueLength, "value too long");
      check(before[i]->find('\0') == std::string::npos, "NUL in value");
      check_integer(*before[i]);
    }
  }

  if (!bk::profile::can_store(target.section, target.key, value)) return 0;
  const std::string after =
      bk::profile::set_value(text, target.section, target.key, value, new_line_end);
  check(bk::profile::set_value(after, target.section, target.key, value, new_line_end) == after,
        "second write changed the text");
  // Other lines stay as they were: a replaced value adds no line, a new key one line (two when
  // the last line had no line end), a new section two (or three).
  const std::size_t added = line_ends(after) - line_ends(text);
  const bool existed = before[&target - kKeys].has_value();
  check(existed ? added == 0 : added >= 1 && added <= 3, "lines merged or split");
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const std::optional<std::string> now =
        bk::profile::find_value(after, kKeys[i].section, kKeys[i].key);
    if (&kKeys[i] == &target) {
      check(now == bk::profile::read_back(value), "written value does not read back");
    } else {
      check(now == before[i], "another key changed");
    }
  }
  return 0;
}
