// Error trap, pixel format, atoms and the clock.
#include <time.h>

#include <bit>
#include <cstdio>
#include <string>

#include "platform/x11/x11_internal.h"

namespace bk::x11 {

namespace {
// The head of the thread's trap stack; each trap links to the one that was innermost before it.
thread_local ErrorTrap* innermost_trap = nullptr;
}

// Records the serial of the next request, so only requests made from here on are charged to this
// trap. Traps must end in the reverse order of their creation.
ErrorTrap::ErrorTrap(Display* dpy)
    : dpy_(dpy), first_serial_(NextRequest(dpy)), outer_(innermost_trap) {
  innermost_trap = this;
}

ErrorTrap::~ErrorTrap() {
  innermost_trap = outer_;
}

// XSync makes the server process everything sent so far and deliver its errors before code_ is
// read.
int ErrorTrap::synced_error() {
  XSync(dpy_, False);
  return code_;
}

// Walks outward from the innermost trap, and the first trap started at or before the failing
// request keeps it. Only a trap's first error code is kept.
int ErrorTrap::handler(Display* dpy, XErrorEvent* e) {
  // Errors of requests made before the trap belong to someone else.
  for (ErrorTrap* trap = innermost_trap; trap != nullptr; trap = trap->outer_) {
    if (e->serial >= trap->first_serial_) {
      if (trap->code_ == 0) trap->code_ = e->error_code;
      return 0;
    }
  }
  // Errors no trap claims are printed instead of going to Xlib's default handler, which ends the
  // program.
  char text[256];
  XGetErrorText(dpy, e->error_code, text, sizeof text);
  std::fprintf(stderr, "barkeep: X error %s (request %d.%d, resource 0x%lx)\n", text,
               e->request_code, e->minor_code, e->resourceid);
  return 0;
}

// Must run before traps can see any error.
void ErrorTrap::install() {
  XSetErrorHandler(&ErrorTrap::handler);
}

// shift is the mask's lowest set bit and bits is its width. For a 565 red mask of 0xF800, shift is
// 11 and bits is 5. plain marks 8-8-8 in 32 bits, which needs no conversion.
void PixelFormat::init(const Visual* v, int bits_per_pixel) {
  const unsigned long masks[3] = {v->red_mask, v->green_mask, v->blue_mask};
  for (int i = 0; i < 3; ++i) {
    mask[i] = masks[i];
    shift[i] = masks[i] ? std::countr_zero(masks[i]) : 0;
    bits[i] = std::popcount(masks[i]);
  }
  plain = bits_per_pixel == 32 && mask[0] == 0xFF0000 && mask[1] == 0xFF00 && mask[2] == 0xFF;
}

// Fits each 8-bit component to the mask's width: 200 becomes 25 in 5 bits (200>>3) or 800 in 10
// bits (200<<2). The mask keeps the result inside its field.
unsigned long PixelFormat::pixel(Argb c) const {
  if (plain) return c & 0xFFFFFFu;
  const unsigned comp[3] = {(c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu};
  unsigned long p = 0;
  for (int i = 0; i < 3; ++i) {
    const unsigned long v = bits[i] >= 8 ? static_cast<unsigned long>(comp[i]) << (bits[i] - 8)
                                         : comp[i] >> (8 - bits[i]);
    p |= (v << shift[i]) & mask[i];
  }
  return p;
}

// Scales each field back to 0 to 255 with rounding: 25 in 5 bits gives (6375+15)/31 = 206. A
// missing mask uses max 1, which avoids dividing by zero and yields 0.
Color PixelFormat::color(unsigned long p) const {
  int comp[3];
  for (int i = 0; i < 3; ++i) {
    const unsigned long v = (p & mask[i]) >> shift[i];
    const unsigned long max = bits[i] > 0 ? (1ul << bits[i]) - 1 : 1;
    comp[i] = static_cast<int>((v * 255 + max / 2) / max);
  }
  return rgb(comp[0], comp[1], comp[2]);
}

// names and fields must stay in the same order and length. One XInternAtoms call fetches them all
// in a single round trip, and tray_name outlives the call, keeping its c_str valid.
void Atoms::intern(Display* dpy, int screen) {
  const std::string tray_name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "WM_STATE",
                         "_NET_WM_NAME",
                         "UTF8_STRING",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",
                         "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_STATE_SKIP_PAGER",
                         "_MOTIF_WM_HINTS",
                         "_NET_ACTIVE_WINDOW",
                         "_NET_WM_MOVERESIZE",
                         "_NET_WM_WINDOW_OPACITY",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_NORMAL",
                         "_NET_WM_WINDOW_TYPE_DIALOG",
                         "_NET_SUPPORTED",
                         "_NET_WM_USER_TIME",
                         "_NET_WM_PID",
                         "_XEMBED",
                         "_XEMBED_INFO",
                         "_NET_SYSTEM_TRAY_OPCODE",
                         tray_name.c_str(),
                         "_NET_SYSTEM_TRAY_VISUAL",
                         "MANAGER",
                         "_NET_CLIENT_LIST_STACKING",
                         "_NET_WM_WINDOW_TYPE_DESKTOP"};
  constexpr int n = sizeof names / sizeof names[0];
  Atom out[n];
  XInternAtoms(dpy, const_cast<char**>(names), n, False, out);
  Atom* fields[n] = {&wm_protocols,
                     &wm_delete_window,
                     &wm_state,
                     &net_wm_name,
                     &utf8_string,
                     &net_wm_state,
                     &net_wm_state_above,
                     &net_wm_state_skip_taskbar,
                     &net_wm_state_skip_pager,
                     &motif_wm_hints,
                     &net_active_window,
                     &net_wm_moveresize,
                     &net_wm_window_opacity,
                     &net_wm_window_type,
                     &net_wm_window_type_normal,
                     &net_wm_window_type_dialog,
                     &net_supported,
                     &net_wm_user_time,
                     &net_wm_pid,
                     &xembed,
                     &xembed_info,
                     &tray_opcode,
                     &tray_selection,
                     &tray_visual,
                     &manager,
                     &net_client_list_stacking,
                     &net_wm_window_type_desktop};
  for (int i = 0; i < n; ++i) *fields[i] = out[i];
}

// The monotonic clock does not jump when the wall clock is set; nanoseconds are truncated to whole
// milliseconds.
std::int64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace bk::x11
