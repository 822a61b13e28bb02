// The settings file on disk. Reads never fail; every write replaces the whole file
// atomically so that a crash or a full disk never leaves half a profile behind.
#include "settings/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "settings/profile_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace bk {
namespace {

enum class ReadResult { Ok, Missing, Failed };

ReadResult read_whole_file(const std::string& path, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr)
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  char buf[8192];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? ReadResult::Failed : ReadResult::Ok;
}

#ifdef _WIN32

std::string folder_of(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

bool replace_file(const std::string& path, std::string_view content) {
  const DWORD attrs = GetFileAttributesA(path.c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES &&
      (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }
  char temp[MAX_PATH];
  if (GetTempFileNameA(folder_of(path).c_str(), "bk", 0, temp) == 0) return false;
  HANDLE h =
      CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = h != INVALID_HANDLE_VALUE;
  for (std::size_t done = 0; ok && done < content.size();) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
    ok = WriteFile(h, content.data() + done, chunk, &written, nullptr) != 0 && written > 0;
    done += written;
  }
  if (h != INVALID_HANDLE_VALUE) {
    ok = FlushFileBuffers(h) != 0 && ok;
    ok = CloseHandle(h) != 0 && ok;
  }
  ok = ok && MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temp);
  return ok;
}

#else

std::string folder_of(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool replace_file(const std::string& path, std::string_view content) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  // Root passes access(W_OK) on anything, so the owner-write bit decides as well.
  if (exists &&
      (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    return false;
  }

  // Write through a symbolic link instead of replacing the link itself.
  std::string target = path;
  struct stat lst {};
  if (exists && ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return false;
    target = resolved;
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = target + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = true;
  if (exists) {
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only root can hand the file back to its owner; the mode above still holds.
    }
  }
  ok = ok && write_all(fd, content) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the data is already safe if this fails.
  const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

#endif

}  // namespace

ProfileFile::ProfileFile(std::string path, LineEnd new_file_line_end)
    : path_(std::move(path)), new_file_line_end_(new_file_line_end) {}

std::string ProfileFile::read_string(std::string_view section, std::string_view key,
                                     std::string_view def) const {
  std::string text;
  if (read_whole_file(path_, text) != ReadResult::Ok) return std::string(def);
  std::optional<std::string> value = profile::find_value(text, section, key);
  return value ? std::move(*value) : std::string(def);
}

std::int32_t ProfileFile::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t def) const {
  return parse_profile_integer(read_string(section, key, "")).value_or(def);
}

void ProfileFile::write_string(std::string_view section, std::string_view key,
                               std::string_view value) {
  const Error failure("Unable to write to " + path_);
  if (!profile::can_store(section, key, value)) throw failure;
  std::string text;
  const ReadResult read = read_whole_file(path_, text);
  if (read == ReadResult::Failed) throw failure;
  const std::string_view eol = new_file_line_end_ == LineEnd::CrLf ? "\r\n" : "\n";
  const std::string updated = profile::set_value(text, section, key, value, eol);
  // Written even when unchanged: a read-only file refuses every save, as users expect.
  if (!replace_file(path_, updated)) throw failure;
}

void ProfileFile::write_integer(std::string_view section, std::string_view key,
                                std::int32_t value) {
  write_string(section, key, std::to_string(value));
}

}  // namespace bk
