// The narrow desktop interface. The core calls a Platform; a backend reports
// native events into a Host. Backends translate only: they never call a
// handler of the program or change its state on their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/bitmap.h"
#include "platform/cause.h"

namespace bk {

// A native window handle, opaque to the core. 0 means "no window".
using WindowId = std::uint64_t;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class MouseButton { Left, Right, Middle };

// Shapes of the pointer over a window.
enum class Cursor { Arrow, Hand };

// Shift state of a mouse event: buttons held and modifier keys down.
enum ShiftFlag : unsigned {
  kShiftLeft = 1u << 0,
  kShiftRight = 1u << 1,
  kShiftMiddle = 1u << 2,
  kShiftShift = 1u << 3,
  kShiftCtrl = 1u << 4,
  kShiftAlt = 1u << 5,
};

constexpr unsigned shift_flag_of(MouseButton b) {
  return b == MouseButton::Left ? kShiftLeft : b == MouseButton::Right ? kShiftRight : kShiftMiddle;
}

// Hotkey modifiers, with the Win32 values. kModNoRepeat: a held combination
// reports once, not again with the keyboard's auto-repeat.
enum HotkeyModifier : unsigned {
  kModAlt = 1,
  kModControl = 2,
  kModShift = 4,
  kModWin = 8,
  kModNoRepeat = 0x4000,
};

// Virtual-key codes the program uses, with the Win32 values.
enum VirtualKey : unsigned {
  kVkTab = 9,
  kVkEscape = 27,
  kVkL = 76,
  kVkS = 83,
  kVkF10 = 121,
  kVkF11 = 122,
  kVkF12 = 123,
};

// One wheel notch.
inline constexpr int kWheelDelta = 120;

// Dots per inch of an ordinary screen: what pictures are drawn for at 1x.
inline constexpr int kBaseDpi = 96;

struct WindowDesc {
  std::string class_name;  // "TForm1".."TForm6"; other programs see it
  std::string caption;
  int left = 0;  // screen position of the client area's top-left corner
  int top = 0;
  int width = 0;  // client size; the windows have no frame
  int height = 0;
  bool topmost = false;
  bool color_key = false;  // pixels of `key` are invisible and let the mouse through
  Color key = kMaroon;
  int alpha = 255;     // constant opacity of the whole window
  WindowId owner = 0;  // stays above its owner, no taskbar button of its own
  // Takes the mouse but never the keyboard focus, so the game keeps it. Win32:
  // WS_EX_NOACTIVATE, and a click answers MA_NOACTIVATE; X11: WM_HINTS input
  // False (under rootless XWayland, override-redirect); simulated: a press on
  // it leaves the foreground where it is.
  bool no_activate = false;
};

// Events of the notification-area icon.
enum class TrayEvent {
  LeftDown,
  LeftUp,
  LeftDoubleClick,
  RightDown,
  RightUp,
  MiddleDown,
  MiddleUp,
  TaskbarCreated,  // the panel host restarted: icons must be added again
};

// What a backend reports into. Every report is preceded by on_time with the
// backend's monotonic clock, so handlers see the time of their event.
class Host {
 public:
  virtual ~Host() = default;

  // Time, in milliseconds of the backend's monotonic clock. Fires due timers.
  virtual void on_time(std::int64_t now_ms) = 0;
  // The next timer deadline, on the same clock; nullopt when none is pending.
  virtual std::optional<std::int64_t> next_deadline() const = 0;
  // False once the program has ended; the loop then returns.
  virtual bool running() const = 0;

  // Mouse input on one of our windows, in client coordinates. A backend keeps
  // delivering to the window that got a press until every button is up.
  virtual void on_mouse_down(WindowId w, MouseButton b, Point client, unsigned shift) = 0;
  virtual void on_mouse_up(WindowId w, MouseButton b, Point client, unsigned shift) = 0;
  virtual void on_mouse_move(WindowId w, Point client, unsigned shift) = 0;
  // Wheel rotation in units where one notch is 120; positive is away from the user.
  virtual void on_mouse_wheel(WindowId w, int delta, Point client, unsigned shift) = 0;
  // The windowing system asks to close the window (Alt+F4, a task manager).
  virtual void on_close_request(WindowId w) = 0;
  // The platform moved the window (a caption-style drag); (left, top) is the new client origin.
  virtual void on_moved(WindowId w, Point top_left) = 0;
  // The window needs its picture again.
  virtual void on_expose(WindowId w) = 0;
  // A registered hotkey, with the id it was registered under.
  virtual void on_hotkey(WindowId w, int id) = 0;
  virtual void on_tray(TrayEvent e) = 0;
  // The screen resolution for a window changed: it was moved onto a monitor of
  // another DPI, or the user changed the setting. Mouse positions and
  // presented pictures are in screen pixels before and after.
  virtual void on_dpi_changed(WindowId w, int dpi) {
    (void)w;
    (void)dpi;
  }
  // Keyboard input that reached one of our windows (used by the practice target).
  virtual void on_key(WindowId w, unsigned vk, bool down) {
    (void)w;
    (void)vk;
    (void)down;
  }
  // Another window (or none: 0) came to the foreground. Ids are those of
  // foreground_window() and other_window_at().
  virtual void on_foreground(WindowId w) { (void)w; }
  // The window that watch_window follows was closed or unmapped: it is gone
  // for the program, even if its id comes back later for another window.
  virtual void on_window_gone(WindowId w) { (void)w; }
  // The window that watch_window follows moved or changed its size.
  virtual void on_window_moved(WindowId w) { (void)w; }
  // A later start of the program on this desktop asks this one to come forward.
  virtual void on_second_instance() {}
  // The application window was asked to restore (Win32 SC_RESTORE).
  virtual void on_restore() {}
};

// An open wave file. Position and length in milliseconds.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual int length_ms() = 0;
  virtual int position_ms() = 0;
  virtual void seek_to_start() = 0;
  // Starts playing from the current position and returns at once; a cue that
  // still sounds goes on from where it is. Returns 0 or a device error code.
  virtual int play() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- windows
  // The application window: zero size, carries the taskbar button, owns forms.
  virtual WindowId app_window() = 0;
  virtual WindowId create_window(const WindowDesc& desc) = 0;
  virtual void destroy_window(WindowId w) = 0;
  // Window title (not shown: the windows have no title bar; other programs list it).
  virtual void set_caption(WindowId w, const std::string& caption) = 0;
  virtual void move_window(WindowId w, int left, int top) = 0;
  // Shown, a window comes to the top of our own windows of its kind (topmost
  // or not), also when it shows already; showing never takes the focus.
  virtual void show_window(WindowId w, bool visible) = 0;
  // Shows the window's whole client picture. Its size is the client size: a
  // picture of another size resizes the window, keeping its top-left corner.
  virtual void present(WindowId w, const Bitmap& frame) = 0;
  // Dots per inch of the screen the window lies on (kBaseDpi on an ordinary
  // one). Asked at creation; changes come as Host::on_dpi_changed.
  virtual int window_dpi(WindowId w) = 0;
  // Releases the mouse capture and lets the platform move the window with the
  // pointer, as if its caption were dragged, until the button is released. The
  // release is then reported as an ordinary mouse-up on the window.
  virtual void begin_move_drag(WindowId w) = 0;
  // The pointer's shape while it is over the window, from now on (shown at
  // once when the pointer is there).
  virtual void set_cursor(WindowId w, Cursor c) = 0;
  // Hides the application window and with it the taskbar button.
  virtual void hide_app_window() = 0;
  // The rectangle that spans all monitors.
  virtual Rect desktop_rect() = 0;
  // The primary monitor.
  virtual Rect screen_rect() = 0;
  // The primary monitor less the taskbar and docks: where a window shows whole.
  virtual Rect work_area() { return screen_rect(); }

  // Brings one of our shown windows to the foreground with the keyboard focus.
  virtual void activate_window(WindowId w) = 0;
  // The topmost top-level window of another program at a screen point, below
  // our own windows; 0 where there is none (the bare desktop). A platform may
  // pass over windows that are never a game (the shell's, other programs'
  // always-on-top overlays), but never the window watch_window follows.
  virtual WindowId other_window_at(int x, int y) = 0;
  // Follows one window of another program (the game) until it is gone:
  // Host::on_window_gone reports its end and Host::on_window_moved its moves
  // when they happen (or, where the platform has no such notification, at
  // the next wake of the loop). A later call replaces the window followed;
  // 0 follows none. False when `w` is gone already: then nothing is
  // followed and nothing reported.
  virtual bool watch_window(WindowId w) {
    (void)w;
    return true;
  }
  // What tells the program a window belongs to, so that a restarted game's
  // new window is known again: Win32 the window class and the executable,
  // X11 the WM_CLASS class or, without one, the executable of _NET_WM_PID;
  // empty where it cannot be told.
  virtual std::string program_of(WindowId w) { return class_name(w); }

  // --- screen: the colour at each point, CLR_INVALID where a point cannot be
  // read; out has one slot per point. The points are read together, in one
  // round trip where the platform allows.
  virtual void read_pixels(std::span<const Point> points, std::span<Color> out) = 0;
  Color read_pixel(int x, int y) {
    const Point at{x, y};
    Color c = CLR_INVALID;
    read_pixels({&at, 1}, {&c, 1});
    return c;
  }
  // Why reads of points on the desktop fail here; Cause::Unknown where the
  // platform knows no cause the user can act on.
  virtual Cause unreadable_screen_cause() { return Cause::Unknown; }

  // --- keyboard: one synthetic key event to the focused window
  virtual void key_event(unsigned vk, bool up) = 0;
  // True when synthetic keys cannot reach window `w` (Windows drops them
  // into an elevated program's windows while we are not elevated).
  virtual bool input_blocked(WindowId w) = 0;
  // Why input_blocked holds; Cause::Unknown where the platform knows no cause
  // the user can act on.
  virtual Cause input_blocked_cause() { return Cause::Unknown; }
  // The user holds the key down now, as the keyboard tells it (not what any
  // window was told): a hotkey acts again only after its key was seen up.
  virtual bool key_held(unsigned vk) {
    (void)vk;
    return false;
  }

  // --- hotkeys: the combination is taken from whatever window is in front
  // while registered; false when it cannot be had (another program holds it)
  virtual std::uint16_t global_add_atom(const std::string& name) = 0;
  virtual bool register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) = 0;
  virtual void unregister_hotkey(WindowId w, int id) = 0;

  // --- foreground window
  virtual WindowId foreground_window() = 0;
  // Reports (Host::on_foreground) a change of the window in front that the
  // platform's notifications have not brought yet: asked before a potion key
  // goes out. A backend whose notifications always come in time does nothing.
  virtual void refresh_foreground() {}
  virtual bool window_rect(WindowId w, Rect& out) = 0;
  virtual std::string class_name(WindowId w) = 0;

  // --- shell: open a page in the default browser, never through a shell command line
  virtual void open_url(WindowId owner, const std::string& url) = 0;

  // --- notification-area icon (one per program)
  virtual void tray_add(WindowId owner, const Bitmap& icon) = 0;
  virtual void tray_modify(WindowId owner, const Bitmap& icon) = 0;
  virtual void tray_delete(WindowId owner) = 0;
  // The icon's tip (UTF-8), shown while the pointer rests on it; kept for an
  // icon added again. A platform without tips ignores it.
  virtual void tray_set_tip(WindowId owner, const std::string& tip) {
    (void)owner;
    (void)tip;
  }

  // --- sound: null and `error` set to the platform's text when the file cannot be opened
  virtual std::unique_ptr<SoundDevice> open_sound(const std::string& path, std::string& error) = 0;

  // --- misc
  // A modal error box (stop icon, OK). Timers keep running while it is open.
  virtual void error_box(const std::string& title, const std::string& text) = 0;
  virtual std::string executable_path() = 0;
  // High-resolution counter; 0 where none is available.
  virtual std::uint64_t performance_counter() = 0;
  // Milliseconds of the monotonic clock that Host::on_time reports (the
  // millisecond tick count). The program reads it before it arms any timer.
  virtual std::int64_t monotonic_ms() = 0;
  // Claims this desktop for the program: true for the first copy; a later
  // copy gets false once the first has been asked to come forward
  // (Host::on_second_instance).
  virtual bool claim_single_instance() = 0;

  // --- the loop: waits for native events up to host.next_deadline(), reports
  // time and events, and returns once host.running() is false.
  virtual int run(Host& host) = 0;
};

}  // namespace bk
