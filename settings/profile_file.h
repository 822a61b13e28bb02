// The private-profile settings file (config.ini): sections, "key=value" lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/error.h"
#include "settings/profile_text.h"

namespace bk {

enum class LineEnd { Lf, CrLf };

#ifdef _WIN32
inline constexpr LineEnd kNativeLineEnd = LineEnd::CrLf;
#else
inline constexpr LineEnd kNativeLineEnd = LineEnd::Lf;
#endif

// Writes that go to the file together, in order: one read of the file and one replace, so
// the file holds either all of them or none.
class ProfileWrites {
 public:
  void write_string(std::string_view section, std::string_view key, std::string_view value);
  void write_integer(std::string_view section, std::string_view key, std::int32_t value);
  const std::vector<profile::Edit>& edits() const { return edits_; }

 private:
  std::vector<profile::Edit> edits_;
};

// Holds only the path (UTF-8): every call reads or rewrites the file at once, so hand edits
// made while the program runs are seen by the next read.
class ProfileFile {
 public:
  // Touches no file. new_file_line_end is used only when a write creates the file or the
  // file has no line end yet.
  explicit ProfileFile(std::string path, LineEnd new_file_line_end = kNativeLineEnd);

  const std::string& path() const { return path_; }

  // From now on every write that changes the file first keeps the bytes it replaces at
  // `path` (one deep, replaced in the same all-or-nothing way); a failure to keep them
  // fails the write with that path's error. An empty or missing file is not kept.
  void keep_backup(std::string path) { backup_path_ = std::move(path); }
  const std::string& backup_path() const { return backup_path_; }

  // Text of the value, at most 2047 characters; `def` when file, section or key is missing,
  // or when no regular file of a sane size stands at the path. Never blocks.
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) const;
  // read_string with an empty default, then parse_profile_integer; `def` on failure.
  std::int32_t read_integer(std::string_view section, std::string_view key, std::int32_t def) const;
  // The key is there to be read (with a "=", whatever its value).
  bool has_key(std::string_view section, std::string_view key) const;

  // Throws bk::Error("Unable to write to " + path) on failure; the file then holds what it
  // held before. Writing the value the key already holds leaves the bytes as they were.
  // Through a symbolic link, the file the link names is written.
  void write_string(std::string_view section, std::string_view key, std::string_view value);
  void write_integer(std::string_view section, std::string_view key, std::int32_t value);
  // All the writes or none, with the same bytes as writing them one by one.
  void write(const ProfileWrites& writes);

 private:
  std::string path_;
  std::string backup_path_;
  LineEnd new_file_line_end_;
};

// The integer conversion of a profile value: "0x"/"0X" prefix (text longer than 2 chars) ->
// "$"; leading blanks skipped; optional + or -; decimal digits, or hex digits (either case)
// after "$", "x" or "X"; whole text used up; decimal within signed 32-bit; hex up to FFFFFFFF
// taken as a 32-bit pattern (FFFFFFFF = -1). nullopt when the text is not such a number.
std::optional<std::int32_t> parse_profile_integer(std::string_view text);

}  // namespace bk
