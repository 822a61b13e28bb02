// The settings file on disk: reads that never wait, and rewrites that replace the file the
// path finally names in one step. Paths are UTF-8. One implementation per system:
// profile_disk_posix.cpp, profile_disk_win32.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bk::disk {

// Files bigger than this are no settings files: they read as missing and are not rewritten.
inline constexpr std::size_t kMaxSettingsSize = std::size_t{1} << 20;

// The bytes of the regular file at path (through links); nullopt when there is no such
// file, or a folder, pipe or device stands there, or it cannot be read. Never blocks.
std::optional<std::string> read_file(const std::string& path);

// Rewrites the file that path names, following links to the final file (which is created
// when missing): edit gets the file's bytes (empty for a missing file) and returns the new
// bytes, which replace the file in one step, keeping its owner and permissions. Temp files
// of this scheme left behind by a dead process are removed on the way. False when the file
// cannot be written; it is then as it was.
bool rewrite_file(const std::string& path,
                  const std::function<std::string(std::string_view)>& edit);

// The name a rewrite gives its temp file beside `target` (last component only): a dead
// process's temp names are recognised by this pattern.
std::string temp_name(std::string_view target_name, unsigned long pid, int attempt);

// The process id in a temp name of `target_name`, or 0 when `name` is not one.
unsigned long temp_owner(std::string_view target_name, std::string_view name);

}  // namespace bk::disk
