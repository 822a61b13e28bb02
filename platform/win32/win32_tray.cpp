// The notification-area icon: one icon, callbacks to the service window,
// and the icon added again when the taskbar is re-created.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/utf16.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

// Needs <windows.h> first.
#include <shellapi.h>

namespace bk {
namespace win32 {
namespace {

// A 32-bit icon keeps the picture's straight alpha; the mask is unused then.
HICON make_icon(const Bitmap& b) {
  if (b.empty()) return nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = b.width;
  bi.bmiHeader.biHeight = -b.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (color == nullptr) return nullptr;
  std::memcpy(bits, b.pixels.data(), b.pixels.size() * sizeof(Argb));
  const std::size_t stride = static_cast<std::size_t>((b.width + 15) / 16 * 2);
  std::vector<BYTE> zeros(stride * static_cast<std::size_t>(b.height), 0);
  HBITMAP mask = CreateBitmap(b.width, b.height, 1, 1, zeros.data());
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmMask = mask;
  ii.hbmColor = color;
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

NOTIFYICONDATAW record(const State& s) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof d;
  d.hWnd = s.service;
  d.uID = 1;
  d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  d.uCallbackMessage = kTrayCallback;
  d.hIcon = s.tray.icon;
  // Cut to the field, never in the middle of a surrogate pair.
  std::size_t n = std::min(s.tray.tip.size(), std::size(d.szTip) - 1);
  if (n > 0 && n < s.tray.tip.size() && IS_HIGH_SURROGATE(s.tray.tip[n - 1])) --n;
  std::copy_n(s.tray.tip.data(), n, d.szTip);
  d.szTip[n] = L'\0';
  return d;
}

void set_icon(State& s, const Bitmap& icon) {
  HICON old = s.tray.icon;
  s.tray.icon = make_icon(icon);
  if (old != nullptr) DestroyIcon(old);
}

}  // namespace

bool tray_message(State& s, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == s.taskbar_created && msg != 0) {
    s.report([](Host& host) { host.on_tray(TrayEvent::TaskbarCreated); });
    return true;
  }
  if (msg != kTrayCallback || wp != 1) return false;
  TrayEvent e;
  switch (static_cast<UINT>(lp)) {
    case WM_LBUTTONDOWN:
      e = TrayEvent::LeftDown;
      break;
    case WM_LBUTTONUP:
      e = TrayEvent::LeftUp;
      break;
    case WM_LBUTTONDBLCLK:
      e = TrayEvent::LeftDoubleClick;
      break;
    case WM_RBUTTONDOWN:
      e = TrayEvent::RightDown;
      break;
    case WM_RBUTTONUP:
      e = TrayEvent::RightUp;
      break;
    case WM_MBUTTONDOWN:
      e = TrayEvent::MiddleDown;
      break;
    case WM_MBUTTONUP:
      e = TrayEvent::MiddleUp;
      break;
    default:
      return true;
  }
  s.report([e](Host& host) { host.on_tray(e); });
  return true;
}

void tray_cleanup(State& s) {
  if (s.tray.added) {
    NOTIFYICONDATAW d = record(s);
    Shell_NotifyIconW(NIM_DELETE, &d);
    s.tray.added = false;
  }
  if (s.tray.icon != nullptr) DestroyIcon(s.tray.icon);
  s.tray.icon = nullptr;
}

}  // namespace win32

void Win32Platform::tray_add(WindowId owner, const Bitmap& icon) {
  (void)owner;  // the service window gets the callbacks
  win32::State& s = *s_;
  win32::set_icon(s, icon);
  NOTIFYICONDATAW d = win32::record(s);
  // The result is not acted upon: a missing taskbar brings the icon back
  // with its "TaskbarCreated" broadcast.
  Shell_NotifyIconW(NIM_ADD, &d);
  s.tray.added = true;
}

void Win32Platform::tray_modify(WindowId owner, const Bitmap& icon) {
  (void)owner;
  win32::State& s = *s_;
  if (!icon.empty()) win32::set_icon(s, icon);
  NOTIFYICONDATAW d = win32::record(s);
  Shell_NotifyIconW(NIM_MODIFY, &d);
}

void Win32Platform::tray_set_tip(WindowId owner, const std::string& tip) {
  (void)owner;
  win32::State& s = *s_;
  s.tray.tip = wide_of(tip);
  if (!s.tray.added) return;  // an icon added later carries it
  NOTIFYICONDATAW d = win32::record(s);
  Shell_NotifyIconW(NIM_MODIFY, &d);
}

void Win32Platform::tray_delete(WindowId owner) {
  (void)owner;
  win32::State& s = *s_;
  NOTIFYICONDATAW d = win32::record(s);
  Shell_NotifyIconW(NIM_DELETE, &d);
  s.tray.added = false;
}

}  // namespace bk
