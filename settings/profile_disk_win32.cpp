// The settings file on Windows. Paths are UTF-8 inside the program and UTF-16 at every
// Win32 call, so any folder name works whatever the ANSI code page.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/utf16.h"
#include "settings/profile_disk.h"

namespace bk::disk {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Owns a file handle.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(); }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h == INVALID_HANDLE_VALUE || CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

std::wstring folder_of(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring name_of(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// A regular file on a disk: pipes and devices (CON, NUL, a FIFO under Wine) are not read.
bool is_disk_file(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool read_all(HANDLE h, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    DWORD n = 0;
    if (ReadFile(h, buf, sizeof buf, &n, nullptr) == 0) return false;
    if (n == 0) return true;
    out.append(buf, n);
    if (out.size() > kMaxSettingsSize) return false;
  }
}

bool read_regular(const std::wstring& path, std::string& out) {
  Handle h(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  return h.valid() && is_disk_file(h.get()) && read_all(h.get(), out);
}

bool write_all(HANDLE h, std::string_view content) {
  while (!content.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 20));
    DWORD written = 0;
    if (WriteFile(h, content.data(), chunk, &written, nullptr) == 0 || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

std::wstring final_path(HANDLE h) {
  constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD size = GetFinalPathNameByHandleW(h, nullptr, 0, kFlags);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, path.data(), size, kFlags);
  if (n == 0 || n >= size) return {};
  path.resize(n);
  return path;
}

// The file a path finally names once links are followed. A link whose target is missing
// gets that target created (empty) on the way, since only an open handle tells where a
// link leads; `created` says so, and the file goes again if the rewrite fails.
struct Target {
  std::wstring path;
  bool exists = false;
  bool created = false;
};

bool resolve(const std::wstring& path, Target& out) {
  {
    Handle h(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (h.valid()) {
      if (!is_disk_file(h.get())) return false;
      out.path = final_path(h.get());
      out.exists = true;
      return !out.path.empty();
    }
  }
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  WIN32_FIND_DATAW entry{};
  const HANDLE find = FindFirstFileW(path.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
    out.path = path;  // nothing there: the file is made where the path says
    return true;
  }
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  // Something stands there that cannot be opened: a link to a missing file.
  Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) return false;
  out.path = final_path(h.get());
  out.exists = true;
  out.created = true;
  if (out.path.empty()) {
    h.close();
    return false;
  }
  return is_disk_file(h.get());
}

bool process_gone(unsigned long pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool gone = GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
  CloseHandle(process);
  return gone;
}

// Temp files of a rewrite that a killed process left beside the target. Our own process id
// on one can only be a dead namesake's: we write no temp file while this runs.
void remove_stale_temps(const std::wstring& target) {
  const std::wstring folder = folder_of(target);
  const std::string name = utf8_of(name_of(target));
  WIN32_FIND_DATAW entry{};
  const HANDLE find = FindFirstFileW((target + L".*.tmp").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  const unsigned long self = GetCurrentProcessId();
  do {
    const unsigned long pid = temp_owner(name, utf8_of(std::wstring_view(entry.cFileName)));
    if (pid == 0 || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (pid == self || process_gone(pid)) DeleteFileW((folder + entry.cFileName).c_str());
  } while (FindNextFileW(find, &entry) != 0);
  FindClose(find);
}

HANDLE create_temp(const std::wstring& target, std::wstring& temp) {
  const std::wstring folder = folder_of(target);
  const std::string name = utf8_of(name_of(target));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring candidate =
        folder + wide_of(temp_name(name, GetCurrentProcessId(), attempt));
    const HANDLE h = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      temp = candidate;
      return h;
    }
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes the new file beside the target, then puts it in the target's place: ReplaceFileW
// keeps an existing file's attributes and security; a new file is simply moved there.
bool replace(const Target& target, std::string_view content) {
  std::wstring temp;
  Handle h(create_temp(target.path, temp));
  if (!h.valid()) return false;
  bool ok = write_all(h.get(), content) && FlushFileBuffers(h.get()) != 0;
  ok = h.close() && ok;
  if (ok && target.exists) {
    ok = ReplaceFileW(target.path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr) != 0;
  } else if (ok) {
    ok = MoveFileExW(temp.c_str(), target.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

}  // namespace

std::optional<std::string> read_file(const std::string& path) {
  std::string bytes;
  if (!read_regular(wide_of(path), bytes)) return std::nullopt;
  return bytes;
}

bool rewrite_file(const std::string& path,
                  const std::function<std::string(std::string_view)>& edit) {
  Target target;
  if (!resolve(wide_of(path), target)) return false;
  std::string before;
  bool ok = true;
  if (target.exists && !target.created) {
    const DWORD attrs = GetFileAttributesW(target.path.c_str());
    ok = attrs != INVALID_FILE_ATTRIBUTES &&
         (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
         read_regular(target.path, before);
  }
  if (ok) {
    const std::string after = edit(before);
    remove_stale_temps(target.path);
    ok = replace(target, after);
  }
  if (!ok && target.created) DeleteFileW(target.path.c_str());
  return ok;
}

}  // namespace bk::disk

#endif  // _WIN32
