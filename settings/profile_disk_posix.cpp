// The settings file on Linux and other POSIX systems.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "settings/profile_disk.h"

namespace bk::disk {
namespace {

// Owns a file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, reporting the result (a late write error shows here).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The folder part of a path with its trailing "/", or "" for a bare name.
std::string folder_of(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string name_of(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string folder_to_open(const std::string& path) {
  const std::string folder = folder_of(path);
  return folder.empty() ? std::string(".") : folder;
}

// Opens path for reading, but only when it is a regular file: a pipe or device is never
// opened, so nothing can block or read forever.
int open_regular(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced since the stat
    ::close(fd);
    return -1;
  }
  return fd;
}

// The whole file, if it is no bigger than a settings file can be.
bool read_all(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.size() > kMaxSettingsSize) return false;
  }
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

// The file a path finally names once every symbolic link is followed. It may not exist: a
// dangling link names the file it would point to.
struct Target {
  std::string path;
  bool exists = false;
  struct stat st {};
};

bool resolve(const std::string& path, Target& out) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      out.path = p;
      out.exists = false;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      out.path = p;
      out.exists = true;
      out.st = st;
      return true;
    }
    std::string link(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
      if (n < 0) return false;
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    if (link.empty()) return false;
    p = link.front() == '/' ? link : folder_of(p) + link;
  }
  return false;  // a loop of links
}

bool process_gone(unsigned long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Temp files of a rewrite that a killed process left beside the target. Our own process id
// on one can only be a dead namesake's: we write no temp file while this runs.
void remove_stale_temps(const std::string& target) {
  DIR* dir = ::opendir(folder_to_open(target).c_str());
  if (dir == nullptr) return;
  const std::string name = name_of(target);
  const auto self = static_cast<unsigned long>(::getpid());
  while (const dirent* entry = ::readdir(dir)) {
    const unsigned long pid = temp_owner(name, entry->d_name);
    if (pid == 0 || (pid != self && !process_gone(pid))) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// The replacement gets the old file's owner, group and permissions. A file that would
// change hands is not written: only root can give it back to its owner.
bool take_over(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;  // after fchown, which may clear set-id bits
}

bool fill(int fd, const Target& target, std::string_view content) {
  if (target.exists && !take_over(fd, target.st)) return false;
  return write_all(fd, content) && ::fsync(fd) == 0;
}

// Gives an unnamed file a temp name beside the target.
bool link_in(int fd, const std::string& target, std::string& temp) {
  const std::string folder = folder_of(target);
  const std::string name = name_of(target);
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        folder + temp_name(name, static_cast<unsigned long>(::getpid()), attempt);
    int r = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
    if (r != 0 && errno == ENOENT) {  // no /proc: the direct way needs privileges
      r = ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
    }
#endif
    if (r == 0) {
      temp = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

int create_temp(const std::string& target, std::string& temp) {
  const std::string folder = folder_of(target);
  const std::string name = name_of(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        folder + temp_name(name, static_cast<unsigned long>(::getpid()), attempt);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temp = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Writes the new file beside the target and renames it over the target. Where the file
// system allows, the file has no name until it is complete, so a crash leaves nothing
// behind; elsewhere a crash can leave a temp file, which the next rewrite removes.
bool replace(const Target& target, std::string_view content) {
  std::string temp;
#ifdef O_TMPFILE
  {
    Fd unnamed(::open(folder_to_open(target.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0) {
      if (!fill(unnamed.get(), target, content)) return false;
      if (!link_in(unnamed.get(), target.path, temp)) temp.clear();
      if (!unnamed.close() && !temp.empty()) {
        ::unlink(temp.c_str());
        return false;
      }
    }
  }
#endif
  if (temp.empty()) {
    Fd named(create_temp(target.path, temp));
    if (named.get() < 0) return false;
    const bool ok = fill(named.get(), target, content);
    if (!named.close() || !ok) {
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (::rename(temp.c_str(), target.path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the data is already safe if this fails.
  Fd dir(::open(folder_to_open(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

}  // namespace

std::optional<std::string> read_file(const std::string& path) {
  struct stat st {};
  Fd fd(open_regular(path, st));
  if (fd.get() < 0) return std::nullopt;
  std::string bytes;
  if (!read_all(fd.get(), bytes)) return std::nullopt;
  return bytes;
}

bool rewrite_file(const std::string& path,
                  const std::function<std::string(std::string_view)>& edit) {
  Target target;
  if (!resolve(path, target)) return false;
  std::string before;
  if (target.exists) {
    // Root passes access(W_OK) on anything, so the owner-write bit decides as well.
    if (!S_ISREG(target.st.st_mode) || (target.st.st_mode & S_IWUSR) == 0 ||
        ::access(target.path.c_str(), W_OK) != 0) {
      return false;
    }
    struct stat st {};
    Fd fd(open_regular(target.path, st));
    if (fd.get() < 0 || !read_all(fd.get(), before)) return false;
  }
  const std::string after = edit(before);
  remove_stale_temps(target.path);
  return replace(target, after);
}

}  // namespace bk::disk

#endif  // _WIN32
