// What the core asks about the game: which program a window is of, the
// window in front before a key goes out, the state of a hotkey's key, and
// why an elevated game gets no keys.
#include <string>

#include "platform/utf16.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

namespace bk {

std::string Win32Platform::program_of(WindowId w) {
  HWND h = win32::hwnd_of(w);
  std::string program = class_name(w);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == 0) return program;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return program;
  wchar_t path[MAX_PATH * 4] = {};
  DWORD size = static_cast<DWORD>(std::size(path));
  if (QueryFullProcessImageNameW(process, 0, path, &size)) {
    program += '|';
    program += utf8_of(std::wstring_view(path, size));
  }
  CloseHandle(process);
  return program;
}

void Win32Platform::refresh_foreground() {
  // Wine reports no foreground change that moves no keyboard focus: look.
  win32::State& s = *s_;
  const HWND now = GetForegroundWindow();
  if (now == s.reported_foreground || s.host == nullptr) return;
  s.reported_foreground = now;
  // Asked from inside a handler: the news only, without a time report.
  s.host->on_foreground(win32::id_of(now));
}

bool Win32Platform::key_held(unsigned vk) {
  return (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0;
}

Cause Win32Platform::input_blocked_cause() {
  return Cause::GameElevated;
}

}  // namespace bk
