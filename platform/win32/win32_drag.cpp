// The caption-style move of a form, done here rather than by the system's
// move loop: under Wine that loop lost a long, fast drag (the window took
// the first step only, then followed the pointer until some later click,
// which it swallowed). Here the window keeps the mouse, follows each move
// by the pointer's offset from its corner, and stops where the button is
// let go; a release that never arrives is noticed by looking at the button.
#include "platform/win32/win32_internal.h"

namespace bk::win32 {
namespace {

// How often a drag looks whether its button is still held, and how many
// looks in a row must see it up: a release the window was never told of.
constexpr UINT kDragCheckMs = 50;
constexpr int kDragLooksUp = 2;

int virtual_key_of(MouseButton b) {
  // GetAsyncKeyState reads the physical buttons; the messages come swapped.
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  switch (b) {
    case MouseButton::Left:
      return swapped ? VK_RBUTTON : VK_LBUTTON;
    case MouseButton::Right:
      return swapped ? VK_LBUTTON : VK_RBUTTON;
    case MouseButton::Middle:
      return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

WPARAM button_flag(MouseButton b) {
  return b == MouseButton::Left ? MK_LBUTTON : b == MouseButton::Right ? MK_RBUTTON : MK_MBUTTON;
}

bool is_release_of(UINT msg, MouseButton b) {
  return (msg == WM_LBUTTONUP && b == MouseButton::Left) ||
         (msg == WM_RBUTTONUP && b == MouseButton::Right) ||
         (msg == WM_MBUTTONUP && b == MouseButton::Middle);
}

POINT message_pos() {
  const DWORD pos = GetMessagePos();
  return POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
}

unsigned shift_now(const FormWindow& f) {
  unsigned shift = f.buttons_down;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kShiftCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  return shift;
}

// Puts the window's corner where the pointer at `at` keeps its offset.
void follow(FormWindow& f, POINT at) {
  RECT r{};
  if (!GetWindowRect(f.hwnd, &r)) return;
  const int left = at.x - f.drag_offset.x;
  const int top = at.y - f.drag_offset.y;
  if (left == r.left && top == r.top) return;
  // A move of the platform's (not s.moving): the form hears of it as on_moved.
  SetWindowPos(f.hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Ends the drag at `at` (screen) and reports its button's release there.
void end_drag(FormWindow& f, POINT at) {
  f.dragging = false;
  KillTimer(f.hwnd, kDragTimer);
  follow(f, at);
  // Where a desktop mirrors the stacking, a window moved may have slipped
  // under another: ours go on top again, in their order.
  restack_on_top(f.hwnd);
  const unsigned flag = shift_flag_of(f.drag_button);
  f.buttons_down &= ~flag;
  if (f.buttons_down == 0 && GetCapture() == f.hwnd) ReleaseCapture();
  POINT client = at;
  ScreenToClient(f.hwnd, &client);
  const HWND h = f.hwnd;
  const MouseButton b = f.drag_button;
  const unsigned shift = shift_now(f);
  f.state->report([&](Host& host) {
    host.on_mouse_up(id_of(h), b, Point{client.x, client.y}, shift);
  });
}

}  // namespace

void start_drag(FormWindow& f) {
  const POINT at = message_pos();
  RECT r{};
  GetWindowRect(f.hwnd, &r);
  f.dragging = true;
  f.drag_button = f.last_pressed;
  f.drag_offset = POINT{at.x - r.left, at.y - r.top};
  f.drag_looks_up = 0;
  f.buttons_down |= shift_flag_of(f.drag_button);
  if (GetCapture() != f.hwnd) SetCapture(f.hwnd);
  SetTimer(f.hwnd, kDragTimer, kDragCheckMs, nullptr);
}

bool drag_message(FormWindow& f, UINT msg, WPARAM wp) {
  if (!f.dragging) return false;
  if (msg == WM_MOUSEMOVE) {
    // A move without the button: its release went elsewhere.
    if (!(wp & button_flag(f.drag_button))) {
      end_drag(f, message_pos());
    } else {
      follow(f, message_pos());
    }
    return true;
  }
  if (is_release_of(msg, f.drag_button)) {
    end_drag(f, message_pos());
    return true;
  }
  if (msg == WM_TIMER && wp == kDragTimer) {
    const bool up = (GetAsyncKeyState(virtual_key_of(f.drag_button)) & 0x8000) == 0;
    f.drag_looks_up = up ? f.drag_looks_up + 1 : 0;
    if (f.drag_looks_up >= kDragLooksUp) {
      POINT at{};
      GetCursorPos(&at);
      end_drag(f, at);
    }
    return true;
  }
  if (msg == WM_CAPTURECHANGED) {
    // Another window took the mouse: the drag ends where the pointer is.
    POINT at{};
    GetCursorPos(&at);
    end_drag(f, at);
    return true;
  }
  return false;
}

}  // namespace bk::win32
