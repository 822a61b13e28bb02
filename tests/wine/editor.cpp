// editor.exe: the other program of the Wine tests, in place of a system one
// whose start the tests cannot count on.
//   editor.exe                       a window (class TestEditor, caption
//                                    "Untitled - Editor") with a menu bar and an
//                                    edit control that takes Tab; Ctrl+S opens a
//                                    "Save As" dialog, Esc closes it; F10 opens
//                                    the menu, as in any program with one
//   editor.exe --record FILE ARG...  appends each ARG to FILE, one a line in
//                                    UTF-8, and ends: the handler a test prefix
//                                    opens a file type with
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
// Need <windows.h> first.
#include <commdlg.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "platform/utf16.h"

namespace {

constexpr int kSaveAs = 1;
constexpr int kExit = 2;
HWND g_edit = nullptr;

int record(const wchar_t* file, int count, wchar_t** args) {
  FILE* out = _wfopen(file, L"ab");
  if (out == nullptr) return 1;
  for (int i = 0; i < count; ++i) {
    std::fprintf(out, "%s\n", bk::utf8_of(std::wstring_view(args[i])).c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

void save_as(HWND owner) {
  wchar_t name[MAX_PATH] = L"untitled.txt";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = L"Text files (*.txt)\0*.txt\0";
  ofn.lpstrFile = name;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = L"Save As";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  // The tests only open and cancel it: nothing is written.
  GetSaveFileNameW(&ofn);
}

LRESULT CALLBACK window_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      g_edit = CreateWindowExW(
          WS_EX_CLIENTEDGE, L"Edit", L"",
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 0,
          0, 0, h, nullptr, GetModuleHandleW(nullptr), nullptr);
      return g_edit != nullptr ? 0 : -1;
    case WM_SIZE:
      MoveWindow(g_edit, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(g_edit);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == kSaveAs) save_as(h);
      if (LOWORD(wp) == kExit) DestroyWindow(h);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv != nullptr && argc >= 3 && std::wstring(argv[1]) == L"--record") {
    return record(argv[2], argc - 3, argv + 3);
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"TestEditor";
  if (!RegisterClassW(&wc)) return 1;

  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kSaveAs, L"Save &As...\tCtrl+S");
  AppendMenuW(file, MF_STRING, kExit, L"E&xit");
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");

  HWND window =
      CreateWindowExW(0, L"TestEditor", L"Untitled - Editor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 420, 300, nullptr, bar, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'S', kSaveAs}};
  HACCEL accel = CreateAcceleratorTableW(keys, 1);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(window, accel, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
