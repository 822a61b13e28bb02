// Fuzzes the settings-file reader, the writer and the integer conversion on arbitrary files
// (single bytes, or UTF-16 after FF FE or FE FF).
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
#include <vector>

#include "platform/utf16.h"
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

// The file's characters: bytes, or UTF-16 code units after the byte-order mark.
std::u16string units_of(std::string_view file) {
  const bk::profile::Encoding encoding = bk::profile::encoding_of(file);
  std::u16string units;
  if (encoding == bk::profile::Encoding::Bytes) {
    for (const char c : file) units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return units;
  }
  const bool big = encoding == bk::profile::Encoding::Utf16Be;
  for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
    const auto a = static_cast<unsigned char>(file[i]);
    const auto b = static_cast<unsigned char>(file[i + 1]);
    units += static_cast<char16_t>(big ? (a << 8) | b : (b << 8) | a);
  }
  return units;
}

// CRLF counts as one line end, as in the reader.
std::size_t line_ends(std::string_view file) {
  const std::u16string text = units_of(file);
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') ++n;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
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

  // The writes of one save, as one batch, leave what they leave one by one.
  const std::string_view batch_value =
      value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos
          ? value
          : std::string_view("v");
  std::vector<bk::profile::Edit> edits;
  std::string one_by_one(text);
  for (std::size_t i = 0; i < kKeyCount; i += 1 + pick % 3) {
    edits.push_back({kKeys[i].section, kKeys[i].key, std::string(batch_value)});
    one_by_one = bk::profile::set_value(one_by_one, kKeys[i].section, kKeys[i].key, batch_value,
                                        new_line_end);
  }
  check(bk::profile::set_values(text, edits, new_line_end) == one_by_one, "batch differs");

  std::optional<std::string> before[kKeyCount];
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    before[i] = bk::profile::find_value(text, kKeys[i].section, kKeys[i].key);
    if (before[i]) {
      // The cut counts the file's own units: bytes, or UTF-16 units of a UTF-16 file.
      const std::size_t length = bk::profile::encoding_of(text) == bk::profile::Encoding::Bytes
                                     ? before[i]->size()
                                     : bk::utf16_of(*before[i]).size();
      check(length <= bk::profile::kMaxValueLength, "value too long");
      check(before[i]->find('\0') == std::string::npos, "NUL in value");
      check_integer(*before[i]);
    }
  }

  if (!bk::profile::can_store(target.section, target.key, value)) return 0;
  const std::string after =
      bk::profile::set_value(text, target.section, target.key, value, new_line_end);
  check(bk::profile::set_value(after, target.section, target.key, value, new_line_end) == after,
        "second write changed the text");
  // Other lines stay as they were: a replaced value or a bare key given its value adds no
  // line, a new key one line (two when the last line had no line end), a new section two (or
  // three).
  const std::size_t added = line_ends(after) - line_ends(text);
  const bool existed = before[&target - kKeys].has_value();
  // A bare "key" line that gets its value counts as missing before and adds no line either.
  check(existed ? added == 0 : added <= 3, "lines merged or split");
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const std::optional<std::string> now =
        bk::profile::find_value(after, kKeys[i].section, kKeys[i].key);
    if (&kKeys[i] == &target) {
      check(now == bk::profile::read_back(value, bk::profile::encoding_of(text)),
            "written value does not read back");
    } else {
      check(now == before[i], "another key changed");
    }
  }
  return 0;
}
