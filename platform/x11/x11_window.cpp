// Forms: creation, placement, pictures, colour-key shapes, mouse input and
// the caption-style drag.
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;
using x11::Form;

namespace {

constexpr std::int64_t kSettleMs = 50;
constexpr std::int64_t kReleaseWaitMs = 200;

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            StructureNotifyMask | KeyPressMask | KeyReleaseMask;

void set_atoms(X11State& s, Window w, Atom property, Atom type, const std::vector<long>& values) {
  XChangeProperty(s.dpy, w, property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

void set_name(X11State& s, Window w, const std::string& caption) {
  XStoreName(s.dpy, w, caption.c_str());
  XChangeProperty(s.dpy, w, s.atoms.net_wm_name, s.atoms.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()),
                  static_cast<int>(caption.size()));
}

void set_size_hints(X11State& s, const Form& f) {
  XSizeHints* h = XAllocSizeHints();
  h->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  h->x = f.pos.x;
  h->y = f.pos.y;
  h->width = h->min_width = h->max_width = std::max(1, f.desc.width);
  h->height = h->min_height = h->max_height = std::max(1, f.desc.height);
  // Static gravity: the position is the client area's, whatever frame a manager adds.
  h->win_gravity = StaticGravity;
  XSetWMNormalHints(s.dpy, f.xid, h);
  XFree(h);
}

// Managers drop _NET_WM_STATE when a window is withdrawn: set before every map.
void set_wm_state(X11State& s, const Form& f) {
  std::vector<long> state;
  if (f.desc.topmost) state.push_back(static_cast<long>(s.atoms.net_wm_state_above));
  if (f.desc.owner != 0) {
    state.push_back(static_cast<long>(s.atoms.net_wm_state_skip_taskbar));
    state.push_back(static_cast<long>(s.atoms.net_wm_state_skip_pager));
  }
  set_atoms(s, f.xid, s.atoms.net_wm_state, XA_ATOM, state);
}

bool on_desktop(const X11State& s, const Form& f) {
  return f.pos.x < s.root_width && f.pos.y < s.root_height && f.pos.x + f.desc.width > 0 &&
         f.pos.y + f.desc.height > 0;
}

// A manager gives a withdrawn window back to the root a moment later, at
// the place it had; a move made before that would be lost.
void wait_released(X11State& s, Form& f) {
  XEvent ev;
  for (std::int64_t end = x11::monotonic_ms() + kReleaseWaitMs; f.parent != s.root;) {
    XSync(s.dpy, False);
    while (XCheckTypedWindowEvent(s.dpy, f.xid, ReparentNotify, &ev))
      f.parent = ev.xreparent.parent;
    if (f.parent == s.root || x11::monotonic_ms() >= end) return;
    usleep(2000);
  }
}

// Window managers keep a part of a window on screen; a form placed wholly off
// the desktop is therefore kept unmapped, which looks the same.
void update_mapping(X11State& s, Form& f) {
  const bool want = f.wanted && on_desktop(s, f);
  if (want && !f.mapped) {
    wait_released(s, f);
    set_size_hints(s, f);
    set_wm_state(s, f);
    f.move_serial = NextRequest(s.dpy);
    XMoveWindow(s.dpy, f.xid, f.pos.x, f.pos.y);
    XMapRaised(s.dpy, f.xid);
    f.mapped = true;
  } else if (!want && f.mapped) {
    XWithdrawWindow(s.dpy, f.xid, s.screen);
    f.mapped = false;
  }
}

std::vector<XRectangle> key_shape(const Bitmap& frame, Color key) {
  std::vector<XRectangle> rects;
  for (int y = 0; y < frame.height; ++y) {
    int x = 0;
    while (x < frame.width) {
      while (x < frame.width && color_of_argb(frame.at(x, y)) == key) ++x;
      const int start = x;
      while (x < frame.width && color_of_argb(frame.at(x, y)) != key) ++x;
      if (x > start)
        rects.push_back(XRectangle{static_cast<short>(start), static_cast<short>(y),
                                   static_cast<unsigned short>(x - start), 1});
    }
  }
  return rects;
}

void apply_shape(X11State& s, Form& f, std::vector<XRectangle> rects) {
  if (!s.have_shape) return;
  for (int kind : {ShapeBounding, ShapeInput})
    XShapeCombineRectangles(s.dpy, f.xid, kind, 0, 0, rects.data(), static_cast<int>(rects.size()),
                            ShapeSet, YXBanded);
  f.shape = std::move(rects);
  if (f.mapped) {
    // What the window no longer covers shows the background of the windows
    // below until their owners repaint (and a manager's frame copies the new
    // shape); pixel reads there wait for that a moment.
    s.settle_until = x11::monotonic_ms() + kSettleMs;
    s.settle_area = Rect{f.pos.x, f.pos.y, f.pos.x + f.desc.width, f.pos.y + f.desc.height};
  }
}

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

bool wm_supports(X11State& s, Atom feature) {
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

void end_drag(X11State& s, Form& f, Point pointer_root, unsigned state) {
  const x11::Drag drag = *s.drag;
  s.drag.reset();
  const Point origin = x11_root_origin(s, f.xid);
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

Point x11_root_origin(X11State& s, Window w) {
  ErrorTrap trap(s.dpy);
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(s.dpy, w, s.root, 0, 0, &x, &y, &child);
  return Point{x, y};
}

WindowId X11Platform::app_window() {
  return s_->app;
}

void X11Platform::hide_app_window() {
  // The application window is never mapped, so it shows no taskbar entry;
  // withdrawing keeps that true should a manager have mapped it.
  XWithdrawWindow(s_->dpy, s_->app, s_->screen);
}

WindowId X11Platform::create_window(const WindowDesc& desc) {
  X11State& s = *s_;
  Form f;
  f.desc = desc;
  f.pos = Point{desc.left, desc.top};
  XSetWindowAttributes a{};
  a.background_pixel = s.format.pixel(opaque(desc.color_key ? desc.key : rgb(0, 0, 0)));
  a.border_pixel = 0;
  a.colormap = s.colormap;
  a.event_mask = kEventMask;
  a.bit_gravity = NorthWestGravity;
  f.xid = XCreateWindow(
      s.dpy, s.root, desc.left, desc.top, static_cast<unsigned>(std::max(1, desc.width)),
      static_cast<unsigned>(std::max(1, desc.height)), 0, s.depth, InputOutput, s.visual,
      CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity, &a);
  f.parent = s.root;

  XClassHint hint{const_cast<char*>(desc.class_name.c_str()),
                  const_cast<char*>(desc.class_name.c_str())};
  XSetClassHint(s.dpy, f.xid, &hint);
  set_name(s, f.xid, desc.caption);
  Atom protocols[] = {s.atoms.wm_delete_window};
  XSetWMProtocols(s.dpy, f.xid, protocols, 1);
  set_size_hints(s, f);

  XWMHints* wm = XAllocWMHints();
  wm->flags = InputHint | StateHint | WindowGroupHint;
  wm->input = True;
  wm->initial_state = NormalState;
  wm->window_group = s.app;
  XSetWMHints(s.dpy, f.xid, wm);
  XFree(wm);

  // No title bar and no frame: the windows are pictures only.
  set_atoms(s, f.xid, s.atoms.motif_wm_hints, s.atoms.motif_wm_hints, {2, 0, 0, 0, 0});
  // Without a type, managers take a window with an owner for a dialog and
  // force it onto the screen or centre it.
  set_atoms(s, f.xid, s.atoms.net_wm_window_type, XA_ATOM,
            {static_cast<long>(s.atoms.net_wm_window_type_normal)});
  if (desc.owner != 0 && desc.owner != s.app) XSetTransientForHint(s.dpy, f.xid, desc.owner);
  set_atoms(s, f.xid, s.atoms.net_wm_pid, XA_CARDINAL, {static_cast<long>(getpid())});
  if (desc.alpha < 255) {
    const unsigned long opacity =
        static_cast<unsigned long>(std::clamp(desc.alpha, 0, 255)) * 0x01010101ul;
    set_atoms(s, f.xid, s.atoms.net_wm_window_opacity, XA_CARDINAL, {static_cast<long>(opacity)});
  }
  // A colour-keyed window shows nothing until its first picture.
  if (desc.color_key) apply_shape(s, f, {});
  const Window xid = f.xid;
  s.forms.emplace(xid, std::move(f));
  return static_cast<WindowId>(xid);
}

void X11Platform::destroy_window(WindowId w) {
  X11State& s = *s_;
  auto it = s.forms.find(static_cast<Window>(w));
  if (it == s.forms.end()) return;
  if (s.drag && s.drag->xid == it->first) s.drag.reset();
  XDestroyWindow(s.dpy, it->first);
  s.forms.erase(it);
}

void X11Platform::set_caption(WindowId w, const std::string& caption) {
  X11State& s = *s_;
  x11::Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr) return;
  f->desc.caption = caption;
  set_name(s, f->xid, caption);
}

void X11Platform::move_window(WindowId w, int left, int top) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr) return;
  f->pos = Point{left, top};
  if (f->mapped || f->parent == s.root) {
    f->move_serial = NextRequest(s.dpy);
    XMoveWindow(s.dpy, f->xid, left, top);
  }
  update_mapping(s, *f);
}

void X11Platform::show_window(WindowId w, bool visible) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr) return;
  f->wanted = visible;
  update_mapping(s, *f);
}

void x11_put_frame(X11State& s, Form& f) {
  const Bitmap& frame = f.frame;
  if (frame.empty()) return;
  XImage* img =
      XCreateImage(s.dpy, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0, nullptr,
                   static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height), 32, 0);
  if (img == nullptr) return;
  std::vector<char> data(static_cast<std::size_t>(img->bytes_per_line) * frame.height);
  img->data = data.data();
  if (s.format.plain && img->bits_per_pixel == 32) {
    for (int y = 0; y < frame.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data.data() + y * img->bytes_per_line);
      for (int x = 0; x < frame.width; ++x) row[x] = frame.at(x, y) & 0xFFFFFFu;
    }
  } else {
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) XPutPixel(img, x, y, s.format.pixel(frame.at(x, y)));
  }
  XPutImage(s.dpy, f.xid, s.gc, img, 0, 0, 0, 0, static_cast<unsigned>(frame.width),
            static_cast<unsigned>(frame.height));
  img->data = nullptr;
  XDestroyImage(img);
  f.shown_once = true;
}

void X11Platform::present(WindowId w, const Bitmap& frame) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr || frame.empty()) return;
  if (f->shown_once && frame.width == f->frame.width && frame.height == f->frame.height &&
      frame.pixels == f->frame.pixels)
    return;  // on screen already; exposures are repaired from the kept copy
  if (frame.width != f->desc.width || frame.height != f->desc.height) {
    f->desc.width = frame.width;
    f->desc.height = frame.height;
    set_size_hints(s, *f);
    XResizeWindow(s.dpy, f->xid, static_cast<unsigned>(frame.width),
                  static_cast<unsigned>(frame.height));
  }
  if (f->desc.color_key) {
    std::vector<XRectangle> rects = key_shape(frame, f->desc.key);
    const bool same =
        rects.size() == f->shape.size() &&
        std::equal(rects.begin(), rects.end(), f->shape.begin(),
                   [](const XRectangle& a, const XRectangle& b) {
                     return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
                   });
    if (!same) apply_shape(s, *f, std::move(rects));
  }
  f->frame = frame;
  x11_put_frame(s, *f);
}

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
  drag.by_wm = wm_supports(s, s.atoms.net_wm_moveresize);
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
