// The forms: borderless popups painted from a DIB section, and their mouse,
// keyboard, hotkey and close messages.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/utf16.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

// Needs <windows.h> first.
#include <windowsx.h>

namespace bk {
namespace win32 {

FormWindow* form_of(HWND h) {
  if (h == nullptr) return nullptr;
  // Only windows of our form procedure carry a FormWindow.
  if (GetWindowLongPtrW(h, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&form_proc)) return nullptr;
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

void register_form_class(State& s, const std::string& name) {
  if (s.classes.contains(name)) return;
  const std::wstring wide_name = wide_of(name);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = 0;  // no CS_DBLCLKS: a second press is an ordinary press
  wc.lpfnWndProc = form_proc;
  wc.hInstance = s.instance;
  // Shown where a form carries its own taskbar button.
  wc.hIcon = LoadIconW(s.instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = wide_name.c_str();
  if (RegisterClassExW(&wc) != 0) s.classes.insert(name);
}

void free_frame(FormWindow& f) {
  if (f.memory_dc != nullptr) {
    SelectObject(f.memory_dc, f.old_bitmap);
    DeleteDC(f.memory_dc);
  }
  if (f.dib != nullptr) DeleteObject(f.dib);
  f.memory_dc = nullptr;
  f.dib = nullptr;
  f.old_bitmap = nullptr;
  f.bits = nullptr;
  f.frame_width = 0;
  f.frame_height = 0;
}

namespace {

unsigned shift_of(WPARAM wp) {
  const auto keys = static_cast<unsigned>(GET_KEYSTATE_WPARAM(wp));
  unsigned shift = 0;
  if (keys & MK_LBUTTON) shift |= kShiftLeft;
  if (keys & MK_RBUTTON) shift |= kShiftRight;
  if (keys & MK_MBUTTON) shift |= kShiftMiddle;
  if (keys & MK_SHIFT) shift |= kShiftShift;
  if (keys & MK_CONTROL) shift |= kShiftCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  return shift;
}

Point point_of(LPARAM lp) {
  return Point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

Point client_origin(HWND h) {
  POINT p{0, 0};
  ClientToScreen(h, &p);
  return Point{p.x, p.y};
}

void button_down(FormWindow& f, MouseButton b, WPARAM wp, LPARAM lp) {
  f.buttons_down |= shift_flag_of(b);
  f.last_pressed = b;
  // Keep the mouse until every button is up, also outside the window.
  if (GetCapture() != f.hwnd) SetCapture(f.hwnd);
  const HWND h = f.hwnd;
  f.state->report([&](Host& host) { host.on_mouse_down(id_of(h), b, point_of(lp), shift_of(wp)); });
}

void button_up(FormWindow& f, MouseButton b, WPARAM wp, LPARAM lp) {
  // A release whose press we never reported (or already ended by a move) is dropped.
  if ((f.buttons_down & shift_flag_of(b)) == 0) return;
  f.buttons_down &= ~shift_flag_of(b);
  if (f.buttons_down == 0 && GetCapture() == f.hwnd) ReleaseCapture();
  const HWND h = f.hwnd;
  f.state->report([&](Host& host) { host.on_mouse_up(id_of(h), b, point_of(lp), shift_of(wp)); });
}

void wheel(FormWindow& f, WPARAM wp, LPARAM lp) {
  POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // The notch goes to our window under the pointer, else to the one that got it.
  FormWindow* target = form_of(WindowFromPoint(at));
  if (target == nullptr) target = &f;
  ScreenToClient(target->hwnd, &at);
  const int delta = GET_WHEEL_DELTA_WPARAM(wp);
  const HWND h = target->hwnd;
  f.state->report([&](Host& host) {
    host.on_mouse_wheel(id_of(h), delta, Point{at.x, at.y}, shift_of(wp));
  });
}

void paint(FormWindow& f) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(f.hwnd, &ps);
  if (f.memory_dc != nullptr) {
    BitBlt(dc, 0, 0, f.frame_width, f.frame_height, f.memory_dc, 0, 0, SRCCOPY);
  } else {
    // Nothing presented yet: the colour key keeps a keyed window see-through.
    HBRUSH brush = CreateSolidBrush(f.color_key ? f.key : RGB(0, 0, 0));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
  }
  EndPaint(f.hwnd, &ps);
}

BOOL CALLBACK collect_on_top(HWND h, LPARAM lp) {
  if (form_of(h) != nullptr && IsWindowVisible(h) &&
      (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  }
  return TRUE;
}

// A shown message box of ours (a dialog, never a form) goes on top.
BOOL CALLBACK raise_box(HWND h, LPARAM) {
  wchar_t name[16] = {};
  if (IsWindowVisible(h) && form_of(h) == nullptr && GetClassNameW(h, name, 16) > 0 &&
      std::wstring_view(name) == L"#32770") {
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return TRUE;
}

}  // namespace

void restack_on_top(HWND changed, bool bring_to_top) {
  if (!(GetWindowLongW(changed, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
    if (bring_to_top) {
      SetWindowPos(changed, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return;
  }
  // Windows keeps our topmost windows above others; a desktop that mirrors
  // the stacking (Wine on X) may have let a window raised since pass over
  // them. Bringing each to the top, lowest first, keeps their own order and
  // puts them all above again; a window just shown goes last, on top of
  // them (shown again, a hidden window would keep its old place below).
  std::vector<HWND> ours;
  EnumWindows(collect_on_top, reinterpret_cast<LPARAM>(&ours));
  if (bring_to_top) {
    std::erase(ours, changed);
    ours.insert(ours.begin(), changed);
  }
  for (auto it = ours.rbegin(); it != ours.rend(); ++it) {
    SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // An error box of ours stays above them.
  EnumThreadWindows(GetCurrentThreadId(), raise_box, 0);
}

void restack_all_on_top() {
  std::vector<HWND> ours;
  EnumWindows(collect_on_top, reinterpret_cast<LPARAM>(&ours));
  if (!ours.empty()) restack_on_top(ours.front());
}

LRESULT CALLBACK form_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* created = static_cast<FormWindow*>(cs->lpCreateParams);
    created->hwnd = h;
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    return DefWindowProcW(h, msg, wp, lp);
  }
  auto* f = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (f == nullptr) return DefWindowProcW(h, msg, wp, lp);
  State& s = *f->state;
  if (drag_message(*f, msg, wp)) return 0;
  switch (msg) {
    case WM_NCDESTROY:
      SetWindowLongPtrW(h, GWLP_USERDATA, 0);
      free_frame(*f);
      delete f;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      // A strip takes the press (drag, marker, wheel) and leaves the focus
      // with the game.
      if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_NOACTIVATE) return MA_NOACTIVATE;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT && f->cursor != nullptr) {
        SetCursor(f->cursor);
        return TRUE;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_PAINT:
      paint(*f);
      return 0;
    case WM_LBUTTONDOWN:
      button_down(*f, MouseButton::Left, wp, lp);
      return 0;
    case WM_RBUTTONDOWN:
      button_down(*f, MouseButton::Right, wp, lp);
      return 0;
    case WM_MBUTTONDOWN:
      button_down(*f, MouseButton::Middle, wp, lp);
      return 0;
    case WM_LBUTTONUP:
      button_up(*f, MouseButton::Left, wp, lp);
      return 0;
    case WM_RBUTTONUP:
      button_up(*f, MouseButton::Right, wp, lp);
      return 0;
    case WM_MBUTTONUP:
      button_up(*f, MouseButton::Middle, wp, lp);
      return 0;
    case WM_MOUSEMOVE:
      s.report([&](Host& host) { host.on_mouse_move(id_of(h), point_of(lp), shift_of(wp)); });
      return 0;
    case WM_MOUSEWHEEL:
      wheel(*f, wp, lp);
      return 0;
    case WM_CLOSE:
      s.report([&](Host& host) { host.on_close_request(id_of(h)); });
      return 0;
    case WM_HOTKEY:
      // The window in front first: the hotkey acts for the window it was pressed in.
      report_foreground(s);
      s.report([&](Host& host) { host.on_hotkey(id_of(h), static_cast<int>(wp)); });
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
      s.report([&](Host& host) { host.on_key(id_of(h), static_cast<unsigned>(wp), down); });
      // System keys keep their default meaning (Alt+F4 asks to close), but
      // F10 alone, which would only open a window menu these windows lack
      // and leave them deaf until a click.
      const bool menu_key = wp == VK_F10 && GetKeyState(VK_MENU) >= 0;
      if ((msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) && !menu_key) {
        return DefWindowProcW(h, msg, wp, lp);
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      // Moves by the system (a caption drag, the window manager) reach the form.
      if (!(pos->flags & SWP_NOMOVE) && !s.moving) {
        const Point origin = client_origin(h);
        s.report([&](Host& host) { host.on_moved(id_of(h), origin); });
      }
      return DefWindowProcW(h, msg, wp, lp);
    }
    case WM_DPICHANGED:
      win32::dpi_changed(*f, wp, lp);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace win32

using win32::FormWindow;
using win32::State;

WindowId Win32Platform::create_window(const WindowDesc& desc) {
  State& s = *s_;
  win32::register_form_class(s, desc.class_name);
  DWORD ex = 0;
  DWORD style = WS_POPUP;
  if (desc.topmost) ex |= WS_EX_TOPMOST;
  if (desc.no_activate) ex |= WS_EX_NOACTIVATE;
  if (s.own_taskbar_buttons && desc.owner == 0) {
    // A button of its own, whose menu's Close reaches the form.
    ex |= WS_EX_APPWINDOW;
    style |= WS_SYSMENU;
  }
  const bool layered = desc.color_key || desc.alpha < 255;
  if (layered) ex |= WS_EX_LAYERED;
  auto* f = new FormWindow;
  f->state = &s;
  f->color_key = desc.color_key;
  f->key = static_cast<COLORREF>(desc.key);
  // Borderless popup: the window rectangle is the client rectangle.
  HWND h = CreateWindowExW(ex, wide_of(desc.class_name).c_str(), wide_of(desc.caption).c_str(),
                           style, desc.left, desc.top, desc.width, desc.height,
                           win32::hwnd_of(desc.owner), nullptr, s.instance, f);
  if (h == nullptr) {
    delete f;
    return 0;
  }
  if (ex & WS_EX_APPWINDOW) {
    // The button's icon, also for whoever asks the window rather than its class.
    const auto icon = [&](int metric_x, int metric_y) {
      return reinterpret_cast<LPARAM>(LoadImageW(s.instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(metric_x),
                                                 GetSystemMetrics(metric_y), LR_SHARED));
    };
    SendMessageW(h, WM_SETICON, ICON_BIG, icon(SM_CXICON, SM_CYICON));
    SendMessageW(h, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON, SM_CYSMICON));
  }
  if (layered) {
    DWORD flags = 0;
    if (desc.color_key) flags |= LWA_COLORKEY;
    if (desc.alpha < 255) flags |= LWA_ALPHA;
    SetLayeredWindowAttributes(h, f->key, static_cast<BYTE>(std::clamp(desc.alpha, 0, 255)), flags);
  }
  return win32::id_of(h);
}

void Win32Platform::destroy_window(WindowId w) {
  if (FormWindow* f = win32::form_of(win32::hwnd_of(w))) DestroyWindow(f->hwnd);
}

void Win32Platform::set_caption(WindowId w, const std::string& caption) {
  SetWindowTextW(win32::hwnd_of(w), wide_of(caption).c_str());
}

void Win32Platform::move_window(WindowId w, int left, int top) {
  State& s = *s_;
  s.moving = true;
  const HWND h = win32::hwnd_of(w);
  SetWindowPos(h, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.moving = false;
  if (IsWindowVisible(h)) win32::restack_on_top(h);
}

void Win32Platform::show_window(WindowId w, bool visible) {
  const HWND h = win32::hwnd_of(w);
  // Showing never takes the focus from the game.
  ShowWindow(h, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (visible) win32::restack_on_top(h, true);
}

void Win32Platform::present(WindowId w, const Bitmap& frame) {
  FormWindow* f = win32::form_of(win32::hwnd_of(w));
  if (f == nullptr || frame.empty()) return;
  if (frame.width != f->frame_width || frame.height != f->frame_height) {
    win32::free_frame(*f);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = frame.width;
    bi.bmiHeader.biHeight = -frame.height;  // top row first, as in Bitmap
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    f->dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &f->bits, nullptr, 0);
    if (f->dib == nullptr) return;
    f->memory_dc = CreateCompatibleDC(nullptr);
    f->old_bitmap = SelectObject(f->memory_dc, f->dib);
    f->frame_width = frame.width;
    f->frame_height = frame.height;
  }
  win32::fit_client(f->hwnd, frame.width, frame.height);
  GdiFlush();
  // 0xAARRGGBB in memory is B, G, R, A: the DIB's own layout.
  std::memcpy(f->bits, frame.pixels.data(), frame.pixels.size() * sizeof(Argb));
  InvalidateRect(f->hwnd, nullptr, FALSE);
  UpdateWindow(f->hwnd);
}

void Win32Platform::begin_move_drag(WindowId w) {
  FormWindow* f = win32::form_of(win32::hwnd_of(w));
  if (f != nullptr) win32::start_drag(*f);
}

void Win32Platform::set_cursor(WindowId w, Cursor c) {
  FormWindow* f = win32::form_of(win32::hwnd_of(w));
  if (f == nullptr) return;
  f->cursor = c == Cursor::Hand ? LoadCursor(nullptr, IDC_HAND) : nullptr;
  // WM_SETCURSOR comes with the next pointer move; show it now if the pointer is there.
  POINT at{};
  if (GetCursorPos(&at) && WindowFromPoint(at) == f->hwnd) {
    SetCursor(f->cursor != nullptr ? f->cursor : LoadCursor(nullptr, IDC_ARROW));
  }
}

}  // namespace bk
