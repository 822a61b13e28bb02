// Mouse, keyboard and structure events of the forms, and the caption-style
// drag (by the window manager where it offers one, else by ourselves).
#include <algorithm>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;
using x11::Form;

namespace {

unsigned shift_of_state(unsigned state) {
  unsigned flags = 0;
  if (state & Button1Mask) flags |= kShiftLeft;
  if (state & Button3Mask) flags |= kShiftRight;
  if (state & Button2Mask) flags |= kShiftMiddle;
  if (state & ShiftMask) flags |= kShiftShift;
  if (state & ControlMask) flags |= kShiftCtrl;
  if (state & Mod1Mask) flags |= kShiftAlt;
  return flags;
}

std::optional<MouseButton> button_of(unsigned button) {
  switch (button) {
    case Button1:
      return MouseButton::Left;
    case Button2:
      return MouseButton::Middle;
    case Button3:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

unsigned mask_of(MouseButton b) {
  return b == MouseButton::Left ? Button1Mask : b == MouseButton::Right ? Button3Mask : Button2Mask;
}

}  // namespace

bool x11_wm_supports(X11State& s, Atom feature) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(s.dpy, s.root, s.atoms.net_supported, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &rest, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    found = std::find(atoms, atoms + count, feature) != atoms + count;
  }
  if (data != nullptr) XFree(data);
  return found;
}

namespace {

void end_drag(X11State& s, Form& f, Point pointer_root, unsigned state) {
  const x11::Drag drag = *s.drag;
  s.drag.reset();
  if (!drag.by_wm) {
    // The release says where the pointer ended, also when the motion that
    // went there was lost (XWayland drops some while the window moves).
    const Point end{drag.start_pos.x + pointer_root.x - drag.start_pointer.x,
                    drag.start_pos.y + pointer_root.y - drag.start_pointer.y};
    if (end != f.pos) {
      f.pos = end;
      f.move_serial = NextRequest(s.dpy);
      XMoveWindow(s.dpy, f.xid, end.x, end.y);
      s.host->on_moved(f.xid, end);
    }
  }
  const Point origin = drag.by_wm ? x11_root_origin(s, f.xid) : f.pos;
  if (origin != f.pos) {
    f.pos = origin;
    s.host->on_moved(f.xid, origin);
  }
  unsigned shift = shift_of_state(state) & ~shift_flag_of(drag.button);
  s.host->on_mouse_up(f.xid, drag.button,
                      Point{pointer_root.x - origin.x, pointer_root.y - origin.y}, shift);
}

// Where the window manager put the window: the root position of the client origin.
Point configured_origin(X11State& s, Form& f, const XConfigureEvent& e) {
  if (e.send_event || f.parent == s.root || f.parent == 0) return Point{e.x, e.y};
  return x11_root_origin(s, f.xid);
}

}  // namespace

void X11Platform::begin_move_drag(WindowId w) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr || !f->mapped) return;
  Window root = 0;
  Window child = 0;
  int rx = 0;
  int ry = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  XQueryPointer(s.dpy, f->xid, &root, &child, &rx, &ry, &wx, &wy, &mask);
  const MouseButton button = s.last_press;
  if (!(mask & mask_of(button))) return;  // released already: nothing to drag
  x11::Drag drag;
  drag.xid = f->xid;
  drag.button = button;
  drag.start_pointer = Point{rx, ry};
  drag.start_pos = f->pos;
  // A window that places itself is moved by us, never by the manager.
  drag.by_wm = !f->unmanaged && x11_wm_supports(s, s.atoms.net_wm_moveresize);
  if (drag.by_wm) {
    XUngrabPointer(s.dpy, CurrentTime);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = f->xid;
    ev.xclient.message_type = s.atoms.net_wm_moveresize;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = rx;
    ev.xclient.data.l[1] = ry;
    ev.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
    ev.xclient.data.l[3] = button == MouseButton::Left ? 1 : button == MouseButton::Middle ? 2 : 3;
    ev.xclient.data.l[4] = 1;  // from an application
    XSendEvent(s.dpy, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XFlush(s.dpy);
  }
  // Without such a manager the press's implicit grab stays and motion moves the window.
  s.drag = drag;
}

void x11_drag_poll(X11State& s) {
  if (!s.drag || !s.drag->by_wm || s.host == nullptr) return;
  Form* f = s.form(s.drag->xid);
  if (f == nullptr) {
    s.drag.reset();
    return;
  }
  Window root = 0;
  Window child = 0;
  int rx = 0;
  int ry = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  XQueryPointer(s.dpy, s.root, &root, &child, &rx, &ry, &wx, &wy, &mask);
  if (mask & mask_of(s.drag->button)) return;
  end_drag(s, *f, Point{rx, ry}, mask | mask_of(s.drag->button));
}

void x11_form_event(X11State& s, Form& f, XEvent& ev) {
  Host* host = s.host;
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) {
        if (f.shown_once)
          x11_put_frame(s, f);
        else if (host)
          host->on_expose(f.xid);
      }
      return;
    case ReparentNotify:
      f.parent = ev.xreparent.parent;
      return;
    case ConfigureNotify: {
      if (!f.mapped || host == nullptr) return;
      const Point origin = configured_origin(s, f, ev.xconfigure);
      if (origin == f.pos) return;
      const bool dragged = s.drag && s.drag->xid == f.xid;
      // An event older than our last move answers an earlier request.
      if (!dragged && ev.xconfigure.serial < f.move_serial) return;
      // Moved by a drag, the manager or the user: the window is where it is.
      f.pos = origin;
      host->on_moved(f.xid, origin);
      return;
    }
    case ClientMessage:
      if (ev.xclient.message_type == s.atoms.wm_protocols &&
          static_cast<Atom>(ev.xclient.data.l[0]) == s.atoms.wm_delete_window && host)
        host->on_close_request(f.xid);
      return;
    case ButtonPress: {
      if (host == nullptr) return;
      const Point at{ev.xbutton.x, ev.xbutton.y};
      const unsigned shift = shift_of_state(ev.xbutton.state);
      if (ev.xbutton.button == Button4 || ev.xbutton.button == Button5) {
        host->on_mouse_wheel(f.xid, ev.xbutton.button == Button4 ? kWheelDelta : -kWheelDelta, at,
                             shift);
        return;
      }
      const std::optional<MouseButton> b = button_of(ev.xbutton.button);
      if (!b) return;
      s.last_press = *b;
      host->on_mouse_down(f.xid, *b, at, shift | shift_flag_of(*b));
      return;
    }
    case ButtonRelease: {
      if (host == nullptr) return;
      const std::optional<MouseButton> b = button_of(ev.xbutton.button);
      if (!b) return;
      if (s.drag && s.drag->xid == f.xid && s.drag->button == *b) {
        end_drag(s, f, Point{ev.xbutton.x_root, ev.xbutton.y_root}, ev.xbutton.state);
        return;
      }
      host->on_mouse_up(f.xid, *b, Point{ev.xbutton.x, ev.xbutton.y},
                        shift_of_state(ev.xbutton.state) & ~shift_flag_of(*b));
      return;
    }
    case MotionNotify: {
      if (host == nullptr) return;
      // Only the latest position of a burst matters.
      XEvent next;
      while (XEventsQueued(s.dpy, QueuedAlready) > 0) {
        XPeekEvent(s.dpy, &next);
        if (next.type != MotionNotify || next.xmotion.window != f.xid) break;
        XNextEvent(s.dpy, &ev);
      }
      if (s.drag && s.drag->xid == f.xid) {
        if (!s.drag->by_wm) {
          f.pos = Point{s.drag->start_pos.x + ev.xmotion.x_root - s.drag->start_pointer.x,
                        s.drag->start_pos.y + ev.xmotion.y_root - s.drag->start_pointer.y};
          f.move_serial = NextRequest(s.dpy);
          XMoveWindow(s.dpy, f.xid, f.pos.x, f.pos.y);
          host->on_moved(f.xid, f.pos);
        }
        return;
      }
      host->on_mouse_move(f.xid, Point{ev.xmotion.x, ev.xmotion.y},
                          shift_of_state(ev.xmotion.state));
      return;
    }
    case KeyPress:
    case KeyRelease: {
      if (host == nullptr) return;
      const unsigned vk = x11::vk_of_keysym(XLookupKeysym(&ev.xkey, 0));
      if (vk != 0) host->on_key(f.xid, vk, ev.type == KeyPress);
      return;
    }
    default:
      return;
  }
}

}  // namespace bk
