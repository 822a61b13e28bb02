// Screen resolution: the DPI of the monitor a window lies on, its changes,
// and a window's client size following its picture.
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

namespace bk {
namespace win32 {
namespace {

// GetDpiForWindow is Windows 10 1607 and later, GetDpiForMonitor 8.1 and
// later (shcore.dll): both are looked up, so the program still starts on
// older systems and on Wine versions without them.
int dpi_from_user32(HWND h) {
  using Fn = UINT(WINAPI*)(HWND);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return 0;
  const auto fn =
      reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
  return fn != nullptr ? static_cast<int>(fn(h)) : 0;
}

int dpi_from_shcore(HWND h) {
  using Fn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // From the system folder only, never from beside the executable.
  const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (shcore == nullptr) return 0;
  int dpi = 0;
  const auto fn =
      reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT x = 0;
  UINT y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (fn != nullptr &&
      SUCCEEDED(fn(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y))) {
    dpi = static_cast<int>(y);
  }
  FreeLibrary(shcore);
  return dpi;
}

// The system DPI: what a system-aware process sees on every monitor.
int dpi_of_system() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int dpi_of(HWND h) {
  for (int dpi : {dpi_from_user32(h), dpi_from_shcore(h), dpi_of_system()}) {
    if (dpi > 0) return dpi;
  }
  return kBaseDpi;
}

void fit_client(HWND h, int width, int height) {
  RECT rc{};
  GetClientRect(h, &rc);
  if (rc.right - rc.left == width && rc.bottom - rc.top == height) return;
  // Borderless popups: the window rectangle is the client rectangle.
  SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void dpi_changed(FormWindow& f, WPARAM wp, LPARAM lp) {
  const HWND h = f.hwnd;
  const RECT suggested = *reinterpret_cast<const RECT*>(lp);
  const int dpi = HIWORD(wp);
  // The form shows its picture at the new scale at once (or keeps its size:
  // the bar windows, a DPI that keeps the scale).
  f.state->report([&](Host& host) { host.on_dpi_changed(id_of(h), dpi); });
  if (form_of(h) == nullptr) return;
  // Where the form took the suggested size, it also takes the suggested place:
  // Windows picks it so that a window dragged across the monitors' edge does
  // not fall back onto the first monitor. Otherwise the top-left stays.
  RECT now{};
  GetWindowRect(h, &now);
  const bool suggested_size = now.right - now.left == suggested.right - suggested.left &&
                              now.bottom - now.top == suggested.bottom - suggested.top;
  if (suggested_size && (now.left != suggested.left || now.top != suggested.top)) {
    SetWindowPos(h, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace win32

int Win32Platform::window_dpi(WindowId w) {
  return win32::dpi_of(win32::hwnd_of(w));
}

}  // namespace bk
