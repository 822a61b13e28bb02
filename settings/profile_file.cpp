// The settings file: the profile format (profile_text) on the file's bytes (profile_disk).
#include "settings/profile_file.h"

#include <string>
#include <string_view>
#include <utility>

#include "settings/profile_disk.h"
#include "settings/profile_text.h"

namespace bk {

void ProfileWrites::write_string(std::string_view section, std::string_view key,
                                 std::string_view value) {
  edits_.push_back({std::string(section), std::string(key), std::string(value)});
}

void ProfileWrites::write_integer(std::string_view section, std::string_view key,
                                  std::int32_t value) {
  write_string(section, key, std::to_string(value));
}

ProfileFile::ProfileFile(std::string path, LineEnd new_file_line_end)
    : path_(std::move(path)), new_file_line_end_(new_file_line_end) {}

std::string ProfileFile::read_string(std::string_view section, std::string_view key,
                                     std::string_view def) const {
  const std::optional<std::string> file = disk::read_file(path_);
  if (!file) return std::string(def);
  std::optional<std::string> value = profile::find_value(*file, section, key);
  return value ? std::move(*value) : std::string(def);
}

std::int32_t ProfileFile::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t def) const {
  return parse_profile_integer(read_string(section, key, "")).value_or(def);
}

bool ProfileFile::has_key(std::string_view section, std::string_view key) const {
  const std::optional<std::string> file = disk::read_file(path_);
  return file && profile::find_value(*file, section, key).has_value();
}

void ProfileFile::write_string(std::string_view section, std::string_view key,
                               std::string_view value) {
  ProfileWrites writes;
  writes.write_string(section, key, value);
  write(writes);
}

void ProfileFile::write_integer(std::string_view section, std::string_view key,
                                std::int32_t value) {
  write_string(section, key, std::to_string(value));
}

void ProfileFile::write(const ProfileWrites& writes) {
  if (writes.edits().empty()) return;
  const Error failure("Unable to write to " + path_);
  for (const profile::Edit& e : writes.edits()) {
    if (!profile::can_store(e.section, e.key, e.value)) throw failure;
  }
  const std::string_view eol = new_file_line_end_ == LineEnd::CrLf ? "\r\n" : "\n";
  bool kept = true;
  // Written even when unchanged: a read-only file refuses every save, as users expect.
  const bool written = disk::rewrite_file(path_, [&](std::string_view before) {
    std::string after = profile::set_values(before, writes.edits(), eol);
    // The profile it replaces stays at hand, until a save that changes something again.
    if (!backup_path_.empty() && !before.empty() && after != before) {
      kept =
          disk::rewrite_file(backup_path_, [&](std::string_view) { return std::string(before); });
      if (!kept) return std::string(before);
    }
    return after;
  });
  if (!kept) throw Error("Unable to write to " + backup_path_);
  if (!written) throw failure;
}

}  // namespace bk
