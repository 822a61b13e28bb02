// wintool.exe: what the Wine tests see from the Windows side. Texts come out
// as UTF-8 and file names go in as UTF-8, whatever the ANSI code page.
//   wintool list              every top-level window, one a line, fields separated
//                             by tabs: handle, class, caption, visible, left, top,
//                             width, height, owner, extended style (hex), program
//   wintool boxes             message boxes: handle, title, text, OK button centre
//   wintool pixel X Y         the screen pixel as a colour value
//   wintool foreground        class of the foreground window
//   wintool at X Y            class of the top-level window the mouse reaches at X,Y
//   wintool icon FILE         icons in a program file, and the first one's size
//   wintool icon-sizes FILE   the sizes held by a program file's first icon, in
//                             pixels, ascending, on one line
//   wintool version FILE      the version resource: "fixed" and each string value,
//                             one "name<tab>value" a line
//   wintool taskbar           windows that carry a taskbar button: handle, class,
//                             caption, program
//   wintool taskbar-close H   what the taskbar button's Close sends to window H
//   wintool acp               the ANSI code page
//   wintool close CLASS       asks every window of CLASS to close
//   wintool key CLASS VK      posts a press and release of virtual key VK to
//                             every window of CLASS, whatever has the focus
//   wintool serve DIR         answers the commands above through files in DIR
//                             until ended (see serve below)
//   wintool gui [X Y]         input state of the thread of the window at the
//                             screen point (default: of the foreground): flags
//                             (hex: 1 caret, 2 in move or size, 4 in a menu),
//                             then the classes of its active, focus, capture
//                             and moving windows (empty where none)
//   wintool text CLASS        the text of the first edit control in a window of
//                             CLASS, tabs written as \t and line ends as \n
//   wintool restore CLASS     sends the restore command to every window of CLASS
//   wintool hotkey MODS VK    exits 0 while no program holds the hotkey, 1 while
//                             one does
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
// Need <windows.h> first.
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/utf16.h"

namespace {

using bk::utf8_of;
using bk::wide_of;

std::string class_of(HWND h) {
  wchar_t buf[256] = {};
  GetClassNameW(h, buf, 256);
  return utf8_of(std::wstring_view(buf));
}

std::string text_of(HWND h) {
  wchar_t buf[1024] = {};
  GetWindowTextW(h, buf, 1024);
  std::string s = utf8_of(std::wstring_view(buf));
  for (char& c : s) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return s;
}

std::string exe_of(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (p == nullptr) return "?";
  wchar_t buf[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  std::string name = "?";
  if (QueryFullProcessImageNameW(p, 0, buf, &n)) {
    name = utf8_of(std::wstring_view(buf, n));
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
  }
  CloseHandle(p);
  return name;
}

unsigned long long id(HWND h) {
  return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h));
}

BOOL CALLBACK collect(HWND h, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  return TRUE;
}

std::vector<HWND> top_level() {
  std::vector<HWND> all;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
  return all;
}

std::vector<HWND> children(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&all));
  return all;
}

void list(FILE* out) {
  for (HWND h : top_level()) {
    RECT r{};
    GetWindowRect(h, &r);
    std::fprintf(out, "%llu\t%s\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%llu\t%lx\t%s\n", id(h),
                 class_of(h).c_str(), text_of(h).c_str(), IsWindowVisible(h) ? 1 : 0, r.left, r.top,
                 r.right - r.left, r.bottom - r.top, id(GetWindow(h, GW_OWNER)),
                 static_cast<unsigned long>(GetWindowLongW(h, GWL_EXSTYLE)), exe_of(h).c_str());
  }
}

// A message box is a dialog with a static text and an OK button.
void boxes(FILE* out) {
  for (HWND h : top_level()) {
    if (class_of(h) != "#32770" || !IsWindowVisible(h)) continue;
    std::string text;
    long x = -1;
    long y = -1;
    for (HWND c : children(h)) {
      const std::string cls = class_of(c);
      if (cls == "Static" && !text_of(c).empty()) text = text_of(c);
      if (cls == "Button" && GetDlgCtrlID(c) == IDOK) {
        RECT r{};
        GetWindowRect(c, &r);
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
      }
    }
    std::fprintf(out, "%llu\t%s\t%s\t%ld\t%ld\n", id(h), text_of(h).c_str(), text.c_str(), x, y);
  }
}

// The taskbar's rule: a shown top-level window gets a button when it has no
// owner and is no tool window, or when it asks for one.
void taskbar(FILE* out) {
  for (HWND h : top_level()) {
    if (!IsWindowVisible(h)) continue;
    const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
    const bool button =
        (ex & WS_EX_APPWINDOW) || (GetWindow(h, GW_OWNER) == nullptr && !(ex & WS_EX_TOOLWINDOW));
    if (!button) continue;
    std::fprintf(out, "%llu\t%s\t%s\t%s\n", id(h), class_of(h).c_str(), text_of(h).c_str(),
                 exe_of(h).c_str());
  }
}

// Sizes of the first icon group of a program file, ascending (0 in a
// directory entry means 256).
int icon_sizes(const std::wstring& file, FILE* out) {
  HMODULE m = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (m == nullptr) return 1;
  struct Found {
    LPWSTR name = nullptr;
    bool copied = false;
  } found;
  EnumResourceNamesW(
      m, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR lp) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lp);
        f->name = IS_INTRESOURCE(name) ? name : _wcsdup(name);
        f->copied = !IS_INTRESOURCE(name);
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&found));
  HRSRC r = found.name == nullptr ? nullptr : FindResourceW(m, found.name, RT_GROUP_ICON);
  if (found.copied) std::free(found.name);
  const auto* d =
      r == nullptr ? nullptr : static_cast<const BYTE*>(LockResource(LoadResource(m, r)));
  if (d == nullptr) {
    FreeLibrary(m);
    return 1;
  }
  // GRPICONDIR: reserved, type, count; then 14-byte entries, width first.
  const int count = d[4] | (d[5] << 8);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const int w = d[6 + 14 * i];
    sizes.push_back(w == 0 ? 256 : w);
  }
  FreeLibrary(m);
  std::sort(sizes.begin(), sizes.end());
  for (std::size_t i = 0; i < sizes.size(); ++i) std::fprintf(out, i ? " %d" : "%d", sizes[i]);
  std::fprintf(out, "\n");
  return 0;
}

int version(const std::wstring& file, FILE* out) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return 1;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return 1;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT n = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &n) && fixed) {
    std::fprintf(out, "fixed\t%d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
                 LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                 LOWORD(fixed->dwFileVersionLS));
    std::fprintf(out, "fixed product\t%d.%d.%d.%d\n", HIWORD(fixed->dwProductVersionMS),
                 LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                 LOWORD(fixed->dwProductVersionLS));
  }
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
        L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    wchar_t* value = nullptr;
    if (VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &n) && value) {
      std::fprintf(out, "%s\t%s\n", utf8_of(std::wstring_view(name)).c_str(),
                   utf8_of(std::wstring_view(value)).c_str());
    }
  }
  return 0;
}

std::string class_or_empty(HWND h) {
  return h == nullptr ? std::string() : class_of(h);
}

int gui(HWND window, FILE* out) {
  const DWORD thread = window == nullptr ? 0 : GetWindowThreadProcessId(window, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) return 1;
  std::fprintf(out, "%lx\t%s\t%s\t%s\t%s\n", static_cast<unsigned long>(info.flags),
               class_or_empty(info.hwndActive).c_str(), class_or_empty(info.hwndFocus).c_str(),
               class_or_empty(info.hwndCapture).c_str(), class_or_empty(info.hwndMoveSize).c_str());
  return 0;
}

// Another program's control: its text comes only by asking it.
int edit_text(const std::string& cls, FILE* out) {
  for (HWND h : top_level()) {
    if (class_of(h) != cls) continue;
    for (HWND c : children(h)) {
      if (class_of(c) != "Edit") continue;
      DWORD_PTR length = 0;
      SendMessageTimeoutW(c, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
      std::wstring buf(static_cast<std::size_t>(length) + 1, L'\0');
      DWORD_PTR copied = 0;
      SendMessageTimeoutW(c, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
      buf.resize(static_cast<std::size_t>(copied));
      for (const char ch : utf8_of(std::wstring_view(buf))) {
        if (ch == '\t') {
          std::fputs("\\t", out);
        } else if (ch == '\n') {
          std::fputs("\\n", out);
        } else if (ch != '\r') {
          std::fputc(ch, out);
        }
      }
      std::fputc('\n', out);
      return 0;
    }
  }
  return 1;
}

// One command; its answer goes to `out`. Returns the exit status.
int run(const std::vector<std::string>& argv, FILE* out) {
  const auto argc = static_cast<int>(argv.size());
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "list" && argc == 2) {
    list(out);
    return 0;
  }
  if (cmd == "boxes" && argc == 2) {
    boxes(out);
    return 0;
  }
  if (cmd == "pixel" && argc == 4) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, std::atoi(argv[2].c_str()), std::atoi(argv[3].c_str()));
    ReleaseDC(nullptr, dc);
    std::fprintf(out, "%lu\n", static_cast<unsigned long>(c));
    return 0;
  }
  if (cmd == "at" && argc == 4) {
    // The top-level window the mouse reaches at a point.
    const POINT p{std::atoi(argv[2].c_str()), std::atoi(argv[3].c_str())};
    std::fprintf(out, "%s\n", class_of(GetAncestor(WindowFromPoint(p), GA_ROOT)).c_str());
    return 0;
  }
  if (cmd == "foreground" && argc == 2) {
    std::fprintf(out, "%s\n", class_of(GetForegroundWindow()).c_str());
    return 0;
  }
  if (cmd == "icon" && argc == 3) {
    const std::wstring file = wide_of(argv[2]);
    const UINT count = ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0);
    HICON icon = nullptr;
    PrivateExtractIconsW(file.c_str(), 0, 48, 48, &icon, nullptr, 1, 0);
    ICONINFO ii{};
    BITMAP bm{};
    if (icon != nullptr && GetIconInfo(icon, &ii)) {
      if (ii.hbmColor != nullptr) GetObjectW(ii.hbmColor, sizeof bm, &bm);
      if (ii.hbmColor != nullptr) DeleteObject(ii.hbmColor);
      if (ii.hbmMask != nullptr) DeleteObject(ii.hbmMask);
    }
    std::fprintf(out, "%u\t%ldx%ld\t%u\n", count, bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
    return 0;
  }
  if (cmd == "icon-sizes" && argc == 3) return icon_sizes(wide_of(argv[2]), out);
  if (cmd == "version" && argc == 3) return version(wide_of(argv[2]), out);
  if (cmd == "taskbar" && argc == 2) {
    taskbar(out);
    return 0;
  }
  if (cmd == "taskbar-close" && argc == 3) {
    const auto h = reinterpret_cast<HWND>(
        static_cast<std::uintptr_t>(std::strtoull(argv[2].c_str(), nullptr, 10)));
    return PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  }
  if (cmd == "acp" && argc == 2) {
    std::fprintf(out, "%u\n", GetACP());
    return 0;
  }
  if (cmd == "close" && argc == 3) {
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageW(h, WM_CLOSE, 0, 0);
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "key" && argc == 4) {
    const auto vk = static_cast<WPARAM>(std::atoi(argv[3].c_str()));
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageW(h, WM_KEYDOWN, vk, 1);
      PostMessageW(h, WM_KEYUP, vk, 1 | (3u << 30));
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "text" && argc == 3) return edit_text(argv[2], out);
  if (cmd == "restore" && argc == 3) {
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "hotkey" && argc == 4) {
    const auto mods = static_cast<UINT>(std::atoi(argv[2].c_str()));
    const auto vk = static_cast<UINT>(std::atoi(argv[3].c_str()));
    if (!RegisterHotKey(nullptr, 1, mods, vk)) return 1;
    UnregisterHotKey(nullptr, 1);
    return 0;
  }
  if (cmd == "gui" && argc == 2) return gui(nullptr, out);
  if (cmd == "gui" && argc == 4) {
    const POINT at{std::atoi(argv[2].c_str()), std::atoi(argv[3].c_str())};
    const HWND h = WindowFromPoint(at);
    if (h == nullptr) return 1;
    return gui(GetAncestor(h, GA_ROOT), out);
  }
  std::fputs(
      "usage: wintool list | boxes | pixel X Y | foreground | icon FILE | icon-sizes FILE\n"
      "               | version FILE | taskbar | taskbar-close HANDLE | acp | close CLASS\n"
      "               | key CLASS VK | gui [X Y] | text CLASS | restore CLASS\n"
      "               | hotkey MODS VK\n",
      stderr);
  return 2;
}

// Answers commands until killed, one at a time, through files in `dir` (a
// path on the current drive): the caller renames a request (the command's
// words, one a line) to dir/request; the answer (the exit status on the
// first line, then the output) appears as dir/answer. Saves starting a Wine
// process for every look.
int serve(const std::string& dir) {
  const std::string request = dir + "/request";
  const std::string answer = dir + "/answer";
  const std::string partial = dir + "/answer.tmp";
  for (;;) {
    FILE* in = _wfopen(wide_of(request).c_str(), L"rb");
    if (in == nullptr) {
      Sleep(5);
      continue;
    }
    std::vector<std::string> words{"wintool"};
    std::string word;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
      if (c == '\n') {
        words.push_back(word);
        word.clear();
      } else if (c != '\r') {
        word += static_cast<char>(c);
      }
    }
    std::fclose(in);
    DeleteFileW(wide_of(request).c_str());
    FILE* out = _wfopen(wide_of(partial).c_str(), L"wb");
    if (out == nullptr) return 1;
    // The status goes first, in three places kept for it.
    std::fprintf(out, "%3d\n", 0);
    const int status = run(words, out);
    std::fseek(out, 0, SEEK_SET);
    std::fprintf(out, "%3d", status);
    std::fclose(out);
    MoveFileExW(wide_of(partial).c_str(), wide_of(answer).c_str(), MOVEFILE_REPLACE_EXISTING);
  }
}

std::vector<std::string> arguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; argv != nullptr && i < argc; ++i) {
    args.push_back(utf8_of(std::wstring_view(argv[i])));
  }
  if (argv != nullptr) LocalFree(argv);
  return args;
}

}  // namespace

int main() {
  const std::vector<std::string> args = arguments();
  if (args.size() == 3 && args[1] == "serve") return serve(args[2]);
  return run(args, stdout);
}
