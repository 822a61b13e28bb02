// The private-profile format on a file's bytes in memory: what a key reads as, and the bytes
// after a write. ProfileFile adds the file handling; the fuzz target drives these directly.
//
// A file that starts with FF FE or FE FF is UTF-16 (little or big endian) and is read and
// written in UTF-16 code units; values come and go as UTF-8. Any other file is single bytes,
// kept byte for byte (a UTF-8 byte-order mark in front is skipped).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bk::profile {

// A read returns at most this many characters, as with a 2048-character buffer.
inline constexpr std::size_t kMaxValueLength = 2047;

enum class Encoding { Bytes, Utf16Le, Utf16Be };

Encoding encoding_of(std::string_view file);

// The value of the first key `key` in the first section `section`, or nullopt when the
// section or key is missing or the key's line has no "=". Names match without regard to
// ASCII case, with blanks around them ignored; the lines before the first section header
// form the section "".
std::optional<std::string> find_value(std::string_view file, std::string_view section,
                                      std::string_view key);

// What a value reads back as once written to a file of that encoding: blanks trimmed, one
// pair of matching quotes stripped, cut at 2047 characters and at a NUL.
std::string read_back(std::string_view value, Encoding encoding);

// False when the names or the value cannot be stored as one "[section]" and one "key=value"
// line: a line break or NUL anywhere, "=" in the key, or a key starting with "[".
bool can_store(std::string_view section, std::string_view key, std::string_view value);

struct Edit {
  std::string section;
  std::string key;
  std::string value;
};

// The file after setting section/key to value (file empty when missing). An existing key
// gets its value replaced in place (a bare "key" line becomes "key=value"); a missing key
// goes after the last "key=value" line of the first matching section (or right after its
// header); a missing section goes at the end. New lines use the file's first line end, or
// new_line_end when it has none. Returns the bytes unchanged when the key already reads as
// value. Requires can_store().
std::string set_value(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view new_line_end);

// The edits one after another, byte for byte as set_value would leave the file.
std::string set_values(std::string_view file, std::span<const Edit> edits,
                       std::string_view new_line_end);

}  // namespace bk::profile
