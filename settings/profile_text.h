// The private-profile format on text in memory: what a key reads as, and the text after a
// write. ProfileFile adds the file handling; the fuzz target drives these directly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bk::profile {

// A read returns at most this many characters, as with a 2048-character buffer.
inline constexpr std::size_t kMaxValueLength = 2047;

// The value of the first key `key` in the first section `section` (names without regard to
// ASCII case, blanks around them ignored), or nullopt when the section or key is missing.
std::optional<std::string> find_value(std::string_view text, std::string_view section,
                                      std::string_view key);

// What a value reads back as once written: blanks trimmed, one pair of matching quotes
// stripped, cut at 2047 characters and at a NUL byte.
std::string read_back(std::string_view value);

// False when the names or the value cannot be stored as one "[section]" and one "key=value"
// line: a line break or NUL anywhere, "]" in the section, "=" in the key, an empty key or
// one starting with "[".
bool can_store(std::string_view section, std::string_view key, std::string_view value);

// The text after setting section/key to value (text empty for a missing file). An existing
// key gets its value replaced in place; a missing key goes after the last key line of the
// first matching section (or right after its header); a missing section goes at the end.
// New lines use the text's first line end, or new_line_end when it has none. Returns the
// text unchanged when the key already reads as value. Requires can_store().
std::string set_value(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view new_line_end);

}  // namespace bk::profile
