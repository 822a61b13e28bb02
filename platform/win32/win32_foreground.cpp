// Other programs' windows and the foreground: the window under a point below
// ours, foreground changes from a WinEvent hook and from looks where no event
// tells of them, bringing our windows forward within Windows' foreground
// rules, one copy per session, keys that games reading scan codes see, and
// elevated games that drop our keys.
#include <cstdint>
#include <string>

#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

// Need <windows.h> first.
#include <dwmapi.h>

namespace bk {
namespace win32 {
namespace {

constexpr wchar_t kInstanceMutex[] = L"Local\\Barkeep.SingleInstance";
constexpr wchar_t kRaiseMessage[] = L"Barkeep.ComeForward";
// Marks the application window of the copy that holds the mutex: other
// programs on this backend (the practice target) have one of that class too.
constexpr wchar_t kFirstCopy[] = L"Barkeep.FirstCopy";

bool class_is(HWND h, const wchar_t* name) {
  wchar_t buf[64] = {};
  GetClassNameW(h, buf, 64);
  return std::wstring(buf) == name;
}

BOOL CALLBACK find_service(HWND h, LPARAM lp) {
  if (!class_is(h, kServiceClass)) return TRUE;
  *reinterpret_cast<HWND*>(lp) = h;
  return FALSE;
}

// A foreground change, or a focus change, which every foreground change
// brings (Wine reports only the latter). The callback may come from inside
// the system's own work: it only leaves word for the loop, on our service
// window, which lives on this same thread (the callback carries no context).
void CALLBACK foreground_changed(HWINEVENTHOOK, DWORD event, HWND h, LONG, LONG, DWORD, DWORD) {
  HWND service = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_service, reinterpret_cast<LPARAM>(&service));
  const HWND focused = event == EVENT_OBJECT_FOCUS ? h : nullptr;
  if (service != nullptr)
    PostMessageW(service, kForegroundCheck, 0, reinterpret_cast<LPARAM>(focused));
}

bool cloaked(HWND h) {
  DWORD value = 0;
  return SUCCEEDED(DwmGetWindowAttribute(h, DWMWA_CLOAKED, &value, sizeof value)) && value != 0;
}

bool token_elevated(HANDLE process, bool& elevated) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION e{};
  DWORD size = 0;
  const bool ok = GetTokenInformation(token, TokenElevation, &e, sizeof e, &size) != FALSE;
  CloseHandle(token);
  elevated = ok && e.TokenIsElevated != 0;
  return ok;
}

bool extended_key(unsigned vk) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_NUMLOCK:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

}  // namespace

void report_foreground(State& s) {
  const HWND now = GetForegroundWindow();
  if (now == s.reported_foreground) return;
  s.reported_foreground = now;
  // Another program's window that came forward (a game started again) may
  // be raised over our topmost windows by a desktop that mirrors the
  // stacking (Wine on X), also a while after it is in front: ours go on top
  // again now and at a few steps after.
  DWORD pid = 0;
  if (now != nullptr && GetWindowThreadProcessId(now, &pid) != 0 && pid != GetCurrentProcessId() &&
      s.service != nullptr) {
    restack_all_on_top();
    s.restack_steps = kRestackSteps;
    SetTimer(s.service, kRestackTimer, kRestackStepMs, nullptr);
  }
  s.report([now](Host& host) { host.on_foreground(id_of(now)); });
}

void check_watched(State& s) {
  const HWND h = s.watched;
  if (h == nullptr) return;
  DWORD process = 0;
  const DWORD thread = IsWindow(h) ? GetWindowThreadProcessId(h, &process) : 0;
  // A handle of a closed window may come back for another program's window.
  if (thread != s.watched_thread || process != s.watched_process || !IsWindowVisible(h)) {
    s.watched = nullptr;
    s.report([h](Host& host) { host.on_window_gone(id_of(h)); });
    return;
  }
  RECT r{};
  if (!GetWindowRect(h, &r) || EqualRect(&r, &s.watched_rect)) return;
  s.watched_rect = r;
  s.report([h](Host& host) { host.on_window_moved(id_of(h)); });
}

void start_following_foreground(State& s) {
  // Out of context: the callback runs on this thread from its message loop,
  // for every program's foreground change, our own included.
  s.reported_foreground = GetForegroundWindow();
  s.foreground_hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                      foreground_changed, 0, 0, WINEVENT_OUTOFCONTEXT);
  s.focus_hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                 foreground_changed, 0, 0, WINEVENT_OUTOFCONTEXT);
  s.raise_message = RegisterWindowMessageW(kRaiseMessage);
  // An elevated copy still hears the shell's broadcast and a later copy's
  // request, which come from programs that are not elevated.
  if (s.taskbar_created != 0)
    ChangeWindowMessageFilterEx(s.service, s.taskbar_created, MSGFLT_ALLOW, nullptr);
  if (s.raise_message != 0)
    ChangeWindowMessageFilterEx(s.app, s.raise_message, MSGFLT_ALLOW, nullptr);
  HANDLE self = GetCurrentProcess();
  bool elevated = false;
  s.elevated = token_elevated(self, elevated) && elevated;
}

void stop_following_foreground(State& s) {
  if (s.app != nullptr) RemovePropW(s.app, kFirstCopy);
  if (s.foreground_hook != nullptr) UnhookWinEvent(s.foreground_hook);
  if (s.focus_hook != nullptr) UnhookWinEvent(s.focus_hook);
  if (s.service != nullptr) KillTimer(s.service, kForegroundTimer);
  if (s.service != nullptr) KillTimer(s.service, kRestackTimer);
  s.foreground_hook = nullptr;
  s.focus_hook = nullptr;
  if (s.instance_mutex != nullptr) CloseHandle(s.instance_mutex);
  s.instance_mutex = nullptr;
}

bool foreground_message(State& s, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kRestackTimer) {
    restack_all_on_top();
    if (--s.restack_steps <= 0) KillTimer(s.service, kRestackTimer);
    return true;
  }
  if (msg == WM_TIMER && wp == kForegroundTimer) {
    report_foreground(s);
    const HWND now = GetForegroundWindow();
    if (now == s.coming_forward || --s.settle_checks <= 0) {
      KillTimer(s.service, kForegroundTimer);
      s.coming_forward = nullptr;
    }
    return true;
  }
  if (msg != kForegroundCheck) return false;
  report_foreground(s);
  // A window that takes the focus while it starts comes to the front only
  // after (so Wine tells it): look again for a few seconds, until it is.
  const HWND focused = reinterpret_cast<HWND>(lp);
  const HWND root = focused != nullptr ? GetAncestor(focused, GA_ROOT) : nullptr;
  if (root != nullptr && root != GetForegroundWindow()) {
    s.coming_forward = root;
    s.settle_checks = kSettleChecks;
    SetTimer(s.service, kForegroundTimer, kSettleStepMs, nullptr);
  }
  return true;
}

bool app_message(State& s, UINT msg, WPARAM wp) {
  if (msg == s.raise_message && msg != 0) {
    s.report([](Host& host) { host.on_second_instance(); });
    return true;
  }
  if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_RESTORE) {
    s.report([](Host& host) { host.on_restore(); });
    return true;
  }
  return false;
}

void send_key(unsigned vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  // Games that read scan codes (DirectInput, raw input) see the key too.
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (extended_key(vk) ? KEYEVENTF_EXTENDEDKEY : 0u);
  SendInput(1, &in, sizeof in);
}

}  // namespace win32

using win32::State;

WindowId Win32Platform::other_window_at(int x, int y) {
  const POINT p{x, y};
  const DWORD self = GetCurrentProcessId();
  const HWND front = GetForegroundWindow();
  // A topmost window of another program (a video player kept on top) floats
  // over the game without being it: taken only where nothing else lies, or
  // while it is the window in front. The followed window is never passed
  // over: a borderless game kept on top is still the game.
  HWND floating = nullptr;
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h) || IsIconic(h) || win32::cloaked(h)) continue;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == self) continue;
    RECT r{};
    if (!GetWindowRect(h, &r) || !PtInRect(&r, p)) continue;
    // The game is the game, borderless, always on top or click-through.
    if (h == s_->watched) return win32::id_of(h);
    // Click-through overlays float over a game without being it.
    if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TRANSPARENT) continue;
    // The shell's desktop is no program's window: nothing lies there.
    if (h == GetShellWindow() || win32::class_is(h, L"WorkerW") || win32::class_is(h, L"Progman")) {
      break;
    }
    // Nor is its taskbar (on every monitor) a game.
    if (win32::class_is(h, L"Shell_TrayWnd") || win32::class_is(h, L"Shell_SecondaryTrayWnd")) {
      continue;
    }
    if ((GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) && h != front) {
      if (floating == nullptr) floating = h;
      continue;
    }
    return win32::id_of(h);
  }
  return win32::id_of(floating);
}

bool Win32Platform::watch_window(WindowId w) {
  State& s = *s_;
  s.watched = win32::hwnd_of(w);
  s.watched_thread = 0;
  s.watched_process = 0;
  s.watched_rect = RECT{};
  if (s.watched == nullptr) return true;
  // A window that went before it could be followed is not followed.
  if (!IsWindow(s.watched) || !IsWindowVisible(s.watched)) {
    s.watched = nullptr;
    return false;
  }
  s.watched_thread = GetWindowThreadProcessId(s.watched, &s.watched_process);
  GetWindowRect(s.watched, &s.watched_rect);
  return true;
}

void Win32Platform::activate_window(WindowId w) {
  HWND h = win32::hwnd_of(w);
  if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
  ShowWindow(h, SW_SHOW);
  // Windows lets this through only to the program the user just dealt with
  // (a click on our window or icon, a start that allowed it).
  SetForegroundWindow(h);
  SetFocus(h);
}

bool Win32Platform::input_blocked(WindowId w) {
  State& s = *s_;
  if (s.elevated) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(win32::hwnd_of(w), &pid);
  if (pid == 0 || pid == GetCurrentProcessId()) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // A process we may not even look at runs above us.
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  bool elevated = false;
  const bool known = win32::token_elevated(process, elevated);
  const DWORD error = GetLastError();
  CloseHandle(process);
  if (!known) return error == ERROR_ACCESS_DENIED;
  return elevated;
}

void Win32Platform::unregister_hotkey(WindowId w, int id) {
  UnregisterHotKey(win32::hwnd_of(w), id);
}

bool Win32Platform::claim_single_instance() {
  State& s = *s_;
  s.instance_mutex = CreateMutexW(nullptr, FALSE, win32::kInstanceMutex);
  const DWORD error = GetLastError();
  // An elevated first copy's mutex may be closed to us: it exists all the same.
  const bool first_copy =
      s.instance_mutex != nullptr ? error != ERROR_ALREADY_EXISTS : error != ERROR_ACCESS_DENIED;
  if (first_copy) {
    SetPropW(s.app, win32::kFirstCopy, reinterpret_cast<HANDLE>(1));
    return true;
  }
  if (s.instance_mutex != nullptr) CloseHandle(s.instance_mutex);
  s.instance_mutex = nullptr;
  HWND first = nullptr;
  while ((first = FindWindowExW(nullptr, first, win32::kAppClass, nullptr)) != nullptr) {
    if (first != s.app && GetPropW(first, win32::kFirstCopy) != nullptr) break;
  }
  if (first != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(first, &pid);
    // This start is what the user just did: it may hand the foreground on.
    AllowSetForegroundWindow(pid);
    PostMessageW(first, s.raise_message, 0, 0);
  }
  return false;
}

}  // namespace bk
