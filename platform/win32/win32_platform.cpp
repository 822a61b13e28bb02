// The loop, the hidden service window and the small desktop services.
#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/utf16.h"
#include "platform/win32/win32_internal.h"

// Needs <windows.h> first.
#include <shellapi.h>

namespace bk {
namespace win32 {

std::int64_t State::now_ms() const {
  LARGE_INTEGER c;
  if (qpc_frequency == 0 || !QueryPerformanceCounter(&c)) {
    return static_cast<std::int64_t>(GetTickCount64());
  }
  return c.QuadPart / qpc_frequency * 1000 + c.QuadPart % qpc_frequency * 1000 / qpc_frequency;
}

void State::arm_modal_timer() {
  if (modal_depth == 0 || host == nullptr || service == nullptr) return;
  // Without a deadline, poll slowly: a handler may still start a timer.
  std::int64_t wait = 250;
  if (const auto deadline = host->next_deadline()) wait = *deadline - now_ms();
  wait = std::clamp<std::int64_t>(wait, USER_TIMER_MINIMUM, 250);
  SetTimer(service, kModalTimer, static_cast<UINT>(wait), nullptr);
}

void State::enter_modal() {
  ++modal_depth;
  arm_modal_timer();
}

void State::leave_modal() {
  if (--modal_depth == 0 && service != nullptr) KillTimer(service, kModalTimer);
}

namespace {

LRESULT CALLBACK service_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* s = reinterpret_cast<State*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (s == nullptr) return DefWindowProcW(h, msg, wp, lp);
  if (msg == WM_TIMER && wp == kModalTimer) {
    if (s->modal_depth > 0) {
      s->report([](Host&) {});
      check_watched(*s);
    } else {
      KillTimer(h, kModalTimer);
    }
    return 0;
  }
  if (tray_message(*s, msg, wp, lp)) return 0;
  if (foreground_message(*s, msg, wp, lp)) return 0;
  switch (msg) {
    // Never closed from outside: it lives as long as the platform.
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      return 1;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

LRESULT CALLBACK app_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The application window is never closed on its own: the program ends
  // when its main form is closed.
  if (msg == WM_CLOSE) return 0;
  auto* s = reinterpret_cast<State*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  // The program restores what it shows; the default would show this hidden
  // window, and with it the taskbar button, again.
  if (s != nullptr && app_message(*s, msg, wp)) return 0;
  return DefWindowProcW(h, msg, wp, lp);
}

HWND create_hidden(State& s, const wchar_t* class_name, WNDPROC proc, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = s.instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, class_name, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, s.instance,
                         nullptr);
}

}  // namespace
}  // namespace win32

using win32::State;

Win32Platform::Win32Platform(Taskbar taskbar) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.own_taskbar_buttons = taskbar == Taskbar::OwnForms;
  s.instance = GetModuleHandleW(nullptr);
  LARGE_INTEGER f;
  if (QueryPerformanceFrequency(&f) && f.QuadPart > 0) s.qpc_frequency = f.QuadPart;
  s.taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");

  // Top-level, so the taskbar broadcast reaches it; never shown.
  s.service = win32::create_hidden(s, win32::kServiceClass, win32::service_proc, nullptr);
  if (s.service == nullptr) throw std::runtime_error("cannot create a window");
  SetWindowLongPtrW(s.service, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));

  // The application window: zero size, centred, shown so that it carries the
  // program's taskbar button until hide_app_window(), unless the forms carry
  // their own.
  HICON icon = LoadIconW(s.instance, MAKEINTRESOURCEW(1));
  s.app = win32::create_hidden(s, win32::kAppClass, win32::app_proc, icon);
  if (s.app == nullptr) throw std::runtime_error("cannot create a window");
  SetWindowLongPtrW(s.app, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
  win32::start_following_foreground(s);
  SetWindowTextW(s.app, L"Barkeep");
  const Rect screen = screen_rect();
  SetWindowPos(s.app, nullptr, screen.left + screen.width() / 2, screen.top + screen.height() / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!s.own_taskbar_buttons) ShowWindow(s.app, SW_SHOWNOACTIVATE);
}

Win32Platform::~Win32Platform() {
  State& s = *s_;
  win32::stop_following_foreground(s);
  win32::tray_cleanup(s);
  if (s.app != nullptr) DestroyWindow(s.app);
  if (s.service != nullptr) DestroyWindow(s.service);
}

WindowId Win32Platform::app_window() {
  return win32::id_of(s_->app);
}

void Win32Platform::hide_app_window() {
  ShowWindow(s_->app, SW_HIDE);
}

Rect Win32Platform::desktop_rect() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Rect{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Rect Win32Platform::screen_rect() {
  return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Rect Win32Platform::work_area() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) || r.right <= r.left || r.bottom <= r.top) {
    return screen_rect();
  }
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Platform::read_pixels(std::span<const Point> points, std::span<Color> out) {
  // One screen device context for the points of one instant.
  HDC dc = GetDC(nullptr);
  for (std::size_t i = 0; i < points.size() && i < out.size(); ++i)
    out[i] =
        dc != nullptr ? static_cast<Color>(GetPixel(dc, points[i].x, points[i].y)) : CLR_INVALID;
  if (dc != nullptr) ReleaseDC(nullptr, dc);
}

void Win32Platform::key_event(unsigned vk, bool up) {
  win32::send_key(vk, up);
}

std::uint16_t Win32Platform::global_add_atom(const std::string& name) {
  return GlobalAddAtomW(wide_of(name).c_str());
}

bool Win32Platform::register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) {
  return RegisterHotKey(win32::hwnd_of(w), id, modifiers, vk) != FALSE;
}

WindowId Win32Platform::foreground_window() {
  const HWND now = GetForegroundWindow();
  // A change no event told of: the host hears of it from the loop, not from
  // inside the handler that asked.
  if (now != s_->reported_foreground && s_->service != nullptr)
    PostMessageW(s_->service, win32::kForegroundCheck, 0, 0);
  return win32::id_of(now);
}

bool Win32Platform::window_rect(WindowId w, Rect& out) {
  RECT r;
  if (!GetWindowRect(win32::hwnd_of(w), &r)) return false;
  out = Rect{r.left, r.top, r.right, r.bottom};
  return true;
}

std::string Win32Platform::class_name(WindowId w) {
  wchar_t buf[1024] = {};
  const int n = GetClassNameW(win32::hwnd_of(w), buf, static_cast<int>(std::size(buf)));
  return utf8_of(std::wstring_view(buf, static_cast<std::size_t>(std::max(n, 0))));
}

void Win32Platform::open_url(WindowId owner, const std::string& url) {
  ShellExecuteW(win32::hwnd_of(owner), L"open", wide_of(url).c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}

void Win32Platform::error_box(const std::string& title, const std::string& text) {
  State& s = *s_;
  s.enter_modal();
  // Topmost, so it opens above our own topmost windows (the panel would
  // hide its text), and in front, where the player is looking.
  MessageBoxW(nullptr, wide_of(text).c_str(), wide_of(title).c_str(),
              MB_OK | MB_ICONSTOP | MB_TOPMOST | MB_SETFOREGROUND);
  s.leave_modal();
}

std::string Win32Platform::executable_path() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return utf8_of(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 2);
  }
}

std::uint64_t Win32Platform::performance_counter() {
  LARGE_INTEGER c;
  if (!QueryPerformanceCounter(&c)) return 0;
  return static_cast<std::uint64_t>(c.QuadPart);
}

std::int64_t Win32Platform::monotonic_ms() {
  return s_->now_ms();
}

int Win32Platform::run(Host& host) {
  State& s = *s_;
  Host* const outer = s.host;
  s.host = &host;
  while (host.running()) {
    host.on_time(s.now_ms());
    MSG msg;
    while (host.running() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Nobody here posts it; whoever does asks the program to end.
      if (msg.message == WM_QUIT) {
        s.host = outer;
        return static_cast<int>(msg.wParam);
      }
      host.on_time(s.now_ms());
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!host.running()) break;
    // One cheap look per wake-up (the sampling timers wake the loop twice a
    // second): the window in front is known even where no event told of it.
    win32::report_foreground(s);
    if (!host.running()) break;
    // The game's window has no notification we could follow: looked at here.
    win32::check_watched(s);
    if (!host.running()) break;
    DWORD timeout = INFINITE;
    if (const auto deadline = host.next_deadline()) {
      timeout = static_cast<DWORD>(std::clamp<std::int64_t>(*deadline - s.now_ms(), 0, 0x7FFFFFFF));
    }
    if (timeout > 0) {
      MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
  s.host = outer;
  return 0;
}

}  // namespace bk
