// wintool.exe: what the Wine tests see from the Windows side.
//   wintool list              every top-level window, one a line, fields separated
//                             by tabs: handle, class, caption, visible, left, top,
//                             width, height, owner, extended style (hex), program
//   wintool boxes             message boxes: handle, title, text, OK button centre
//   wintool pixel X Y         the screen pixel as a colour value
//   wintool foreground        class of the foreground window
//   wintool icon FILE         icons in a program file, and the first one's size
//   wintool close CLASS       asks every window of CLASS to close
//   wintool text CLASS        the text of the first edit control in a window of CLASS,
//                             tabs written as \t and line ends as \n
//   wintool restore CLASS     sends the restore command to every window of CLASS
//   wintool hotkey MODS VK    exits 0 while no program holds the hotkey, 1 while one does
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string class_of(HWND h) {
  char buf[256] = {};
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

std::string text_of(HWND h) {
  char buf[1024] = {};
  GetWindowTextA(h, buf, sizeof buf);
  std::string s = buf;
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
  char buf[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  std::string name = "?";
  if (QueryFullProcessImageNameA(p, 0, buf, &n)) {
    name = buf;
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

void list() {
  for (HWND h : top_level()) {
    RECT r{};
    GetWindowRect(h, &r);
    std::printf("%llu\t%s\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%llu\t%lx\t%s\n", id(h), class_of(h).c_str(),
                text_of(h).c_str(), IsWindowVisible(h) ? 1 : 0, r.left, r.top, r.right - r.left,
                r.bottom - r.top, id(GetWindow(h, GW_OWNER)),
                static_cast<unsigned long>(GetWindowLongA(h, GWL_EXSTYLE)), exe_of(h).c_str());
  }
}

// A message box is a dialog with a static text and an OK button.
void boxes() {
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
    std::printf("%llu\t%s\t%s\t%ld\t%ld\n", id(h), text_of(h).c_str(), text.c_str(), x, y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "list" && argc == 2) {
    list();
    return 0;
  }
  if (cmd == "boxes" && argc == 2) {
    boxes();
    return 0;
  }
  if (cmd == "pixel" && argc == 4) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, std::atoi(argv[2]), std::atoi(argv[3]));
    ReleaseDC(nullptr, dc);
    std::printf("%lu\n", static_cast<unsigned long>(c));
    return 0;
  }
  if (cmd == "foreground" && argc == 2) {
    std::printf("%s\n", class_of(GetForegroundWindow()).c_str());
    return 0;
  }
  if (cmd == "icon" && argc == 3) {
    const UINT count = ExtractIconExA(argv[2], -1, nullptr, nullptr, 0);
    HICON icon = nullptr;
    PrivateExtractIconsA(argv[2], 0, 48, 48, &icon, nullptr, 1, 0);
    ICONINFO ii{};
    BITMAP bm{};
    if (icon != nullptr && GetIconInfo(icon, &ii)) {
      if (ii.hbmColor != nullptr) GetObjectA(ii.hbmColor, sizeof bm, &bm);
      if (ii.hbmColor != nullptr) DeleteObject(ii.hbmColor);
      if (ii.hbmMask != nullptr) DeleteObject(ii.hbmMask);
    }
    std::printf("%u\t%ldx%ld\t%u\n", count, bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
    return 0;
  }
  if (cmd == "close" && argc == 3) {
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageA(h, WM_CLOSE, 0, 0);
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "text" && argc == 3) {
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      for (HWND c : children(h)) {
        if (class_of(c) != "Edit") continue;
        // Another program's control: its text comes only by asking it.
        DWORD_PTR length = 0;
        SendMessageTimeoutA(c, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
        std::vector<char> buf(static_cast<std::size_t>(length) + 1);
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(c, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                            SMTO_ABORTIFHUNG, 5000, &copied);
        for (const char* p = buf.data(); *p != '\0'; ++p) {
          if (*p == '\t') {
            std::fputs("\\t", stdout);
          } else if (*p == '\n') {
            std::fputs("\\n", stdout);
          } else if (*p != '\r') {
            std::putchar(*p);
          }
        }
        std::putchar('\n');
        return 0;
      }
    }
    return 1;
  }
  if (cmd == "restore" && argc == 3) {
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "hotkey" && argc == 4) {
    const UINT mods = static_cast<UINT>(std::atoi(argv[2]));
    const UINT vk = static_cast<UINT>(std::atoi(argv[3]));
    if (!RegisterHotKey(nullptr, 1, mods, vk)) return 1;
    UnregisterHotKey(nullptr, 1);
    return 0;
  }
  std::fputs(
      "usage: wintool list | boxes | pixel X Y | foreground | icon FILE | close CLASS | "
      "text CLASS | restore CLASS | hotkey MODS VK\n",
      stderr);
  return 2;
}
