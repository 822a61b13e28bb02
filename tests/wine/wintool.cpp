// wintool.exe: what the Wine tests see from the Windows side.
//   wintool list              every top-level window, one a line, fields separated
//                             by tabs: handle, class, caption, visible, left, top,
//                             width, height, owner, extended style (hex), program
//   wintool boxes             message boxes: handle, title, text, OK button centre
//   wintool pixel X Y         the screen pixel as a colour value
//   wintool foreground        class of the foreground window
//   wintool icon FILE         icons in a program file, and the first one's size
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

void list(FILE* out) {
  for (HWND h : top_level()) {
    RECT r{};
    GetWindowRect(h, &r);
    std::fprintf(out, "%llu\t%s\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%llu\t%lx\t%s\n", id(h),
                 class_of(h).c_str(), text_of(h).c_str(), IsWindowVisible(h) ? 1 : 0, r.left, r.top,
                 r.right - r.left, r.bottom - r.top, id(GetWindow(h, GW_OWNER)),
                 static_cast<unsigned long>(GetWindowLongA(h, GWL_EXSTYLE)), exe_of(h).c_str());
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
  if (cmd == "foreground" && argc == 2) {
    std::fprintf(out, "%s\n", class_of(GetForegroundWindow()).c_str());
    return 0;
  }
  if (cmd == "icon" && argc == 3) {
    const UINT count = ExtractIconExA(argv[2].c_str(), -1, nullptr, nullptr, 0);
    HICON icon = nullptr;
    PrivateExtractIconsA(argv[2].c_str(), 0, 48, 48, &icon, nullptr, 1, 0);
    ICONINFO ii{};
    BITMAP bm{};
    if (icon != nullptr && GetIconInfo(icon, &ii)) {
      if (ii.hbmColor != nullptr) GetObjectA(ii.hbmColor, sizeof bm, &bm);
      if (ii.hbmColor != nullptr) DeleteObject(ii.hbmColor);
      if (ii.hbmMask != nullptr) DeleteObject(ii.hbmMask);
    }
    std::fprintf(out, "%u\t%ldx%ld\t%u\n", count, bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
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
  if (cmd == "key" && argc == 4) {
    const auto vk = static_cast<WPARAM>(std::atoi(argv[3].c_str()));
    int n = 0;
    for (HWND h : top_level()) {
      if (class_of(h) != argv[2]) continue;
      PostMessageA(h, WM_KEYDOWN, vk, 1);
      PostMessageA(h, WM_KEYUP, vk, 1 | (3u << 30));
      ++n;
    }
    return n > 0 ? 0 : 1;
  }
  if (cmd == "gui" && argc == 2) return gui(nullptr, out);
  if (cmd == "gui" && argc == 4) {
    const POINT at{std::atoi(argv[2].c_str()), std::atoi(argv[3].c_str())};
    const HWND h = WindowFromPoint(at);
    if (h == nullptr) return 1;
    return gui(GetAncestor(h, GA_ROOT), out);
  }
  std::fputs(
      "usage: wintool list | boxes | pixel X Y | foreground | icon FILE | close CLASS\n"
      "               | key CLASS VK | gui [X Y]\n",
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
    FILE* in = std::fopen(request.c_str(), "rb");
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
    DeleteFileA(request.c_str());
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) return 1;
    // The status goes first, in three places kept for it.
    std::fprintf(out, "%3d\n", 0);
    const int status = run(words, out);
    std::fseek(out, 0, SEEK_SET);
    std::fprintf(out, "%3d", status);
    std::fclose(out);
    MoveFileExA(partial.c_str(), answer.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (argc == 3 && args[1] == "serve") return serve(args[2]);
  return run(args, stdout);
}
