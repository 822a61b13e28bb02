// State shared by the files of the Win32 backend. Texts are UTF-8 inside the
// program and cross to Windows only through the "W" functions, so every
// window here is a Unicode window: an "A" call on one would get its texts in
// the ANSI code page and, for GWLP_WNDPROC, a thunk in place of the procedure.
#pragma once

#include <cstdint>
#include <set>
#include <string>

// Before <windows.h>, whose CLR_INVALID macro would rename our constant.
#include "platform/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace bk::win32 {

struct State;

// One of our windows; lives in the window's GWLP_USERDATA.
struct FormWindow {
  State* state = nullptr;
  HWND hwnd = nullptr;
  bool color_key = false;
  COLORREF key = 0;
  HCURSOR cursor = nullptr;  // over the client area; null: the class's arrow
  // The last presented frame, blitted on WM_PAINT.
  HDC memory_dc = nullptr;
  HBITMAP dib = nullptr;
  HGDIOBJ old_bitmap = nullptr;
  void* bits = nullptr;
  int frame_width = 0;
  int frame_height = 0;
  // Buttons pressed on this window and not yet reported released.
  unsigned buttons_down = 0;
  MouseButton last_pressed = MouseButton::Left;
  // A caption-style move (begin_move_drag) until its button is up: the
  // pointer's offset from the window's corner, and looks that saw the
  // button up although no release came.
  bool dragging = false;
  MouseButton drag_button = MouseButton::Left;
  POINT drag_offset{};
  int drag_looks_up = 0;
};

struct Tray {
  bool added = false;
  HICON icon = nullptr;
  std::wstring tip;
};

struct State {
  HINSTANCE instance = nullptr;
  HWND app = nullptr;
  // Hidden top-level window: timers while a modal loop runs, tray callbacks,
  // the taskbar re-creation broadcast, MCI notifications.
  HWND service = nullptr;
  Host* host = nullptr;
  std::int64_t qpc_frequency = 0;  // 0: no high-resolution counter
  int modal_depth = 0;
  bool moving = false;  // inside our own SetWindowPos
  UINT taskbar_created = 0;
  std::set<std::string> classes;
  Tray tray;
  // Which window carries the taskbar button (see Win32Platform::Taskbar).
  bool own_taskbar_buttons = false;
  HWINEVENTHOOK foreground_hook = nullptr;
  HWINEVENTHOOK focus_hook = nullptr;
  HWND reported_foreground = nullptr;  // the host's last word on the foreground
  HWND coming_forward = nullptr;       // took the focus, not yet in front
  int settle_checks = 0;
  int restack_steps = 0;            // restacks of ours still due (kRestackTimer)
  HANDLE instance_mutex = nullptr;  // held by the first copy in the session
  UINT raise_message = 0;           // a later copy asks the first to come forward
  bool elevated = false;            // this process runs elevated
  // The other program's window watch_window follows (null: none), with what
  // tells it from a later window that gets its handle, and where it was.
  HWND watched = nullptr;
  DWORD watched_thread = 0;
  DWORD watched_process = 0;
  RECT watched_rect{};

  std::int64_t now_ms() const;
  // Reports the time, then `f(host)`; keeps time flowing in modal loops.
  template <class F>
  void report(F&& f) {
    if (host == nullptr) return;
    host->on_time(now_ms());
    if (host != nullptr) f(*host);
    arm_modal_timer();
  }
  // While a modal loop (message box, window move) owns the thread, a timer
  // on the service window keeps reporting time at the host's deadlines.
  void arm_modal_timer();
  void enter_modal();
  void leave_modal();
};

inline constexpr UINT kTrayCallback = WM_USER + 1024;
inline constexpr UINT kForegroundCheck = WM_APP + 2;
inline constexpr UINT_PTR kForegroundTimer = 2;
// After a focus event for a window not yet in front: one look per step, at
// most this many.
inline constexpr UINT kSettleStepMs = 100;
inline constexpr int kSettleChecks = 50;
inline constexpr UINT_PTR kModalTimer = 1;
// After another program's window came forward: our topmost windows go on
// top again at each step, this many times.
inline constexpr UINT_PTR kRestackTimer = 4;
inline constexpr UINT kRestackStepMs = 250;
inline constexpr int kRestackSteps = 6;
// On a form while it is dragged.
inline constexpr UINT_PTR kDragTimer = 3;
inline constexpr wchar_t kServiceClass[] = L"BarkeepService";
inline constexpr wchar_t kAppClass[] = L"BarkeepApplication";

inline HWND hwnd_of(WindowId w) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w));
}
inline WindowId id_of(HWND h) {
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(h));
}

// Our form behind a window handle, or nullptr for any other window.
FormWindow* form_of(HWND h);

LRESULT CALLBACK form_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void register_form_class(State& s, const std::string& name);
void free_frame(FormWindow& f);
// Puts our shown topmost windows above all others again, in their order,
// or with `changed` on top of them when `bring_to_top`.
void restack_on_top(HWND changed, bool bring_to_top = false);
// The same for all of them, after another program's window came up.
void restack_all_on_top();

// The DPI of the monitor a window lies on (kBaseDpi where none can be read).
int dpi_of(HWND h);
// WM_DPICHANGED of a form: the core rescales it; the suggested place is taken
// where the form took the suggested size.
void dpi_changed(FormWindow& f, WPARAM wp, LPARAM lp);
// Resizes a form's window to a client size, keeping its top-left corner.
void fit_client(HWND h, int width, int height);

// A caption-style move of a form with the pointer, from the press that
// started it until its button is up; the release reaches the host as an
// ordinary mouse-up. drag_message: true when the form's message was the
// drag's.
void start_drag(FormWindow& f);
bool drag_message(FormWindow& f, UINT msg, WPARAM wp);

// Tray callbacks and the taskbar broadcast; true when the message was one.
bool tray_message(State& s, UINT msg, WPARAM wp, LPARAM lp);
void tray_cleanup(State& s);

// Foreground changes reported from a WinEvent hook; the messages a more
// privileged copy must still receive.
void start_following_foreground(State& s);
void stop_following_foreground(State& s);
// Tells the host when the window in front is another than it last heard.
// Wine reports some changes late, out of order or not at all (another
// program's window that comes forward, a focus change with no foreground
// change), so the loop also looks on every wake-up and before every hotkey.
void report_foreground(State& s);
// Tells the host when the watched window is gone (destroyed, hidden, or its
// handle now another thread's) or moved; nothing while none is watched.
void check_watched(State& s);
// On the service window: the foreground may have changed (a hook's word, or
// a look while a window comes forward); true when the message was that.
bool foreground_message(State& s, UINT msg, WPARAM wp, LPARAM lp);
// The application window's restore command and a later copy's request;
// true when the message was one.
bool app_message(State& s, UINT msg, WPARAM wp);
// One key event with its virtual key and scan code.
void send_key(unsigned vk, bool up);

}  // namespace bk::win32
