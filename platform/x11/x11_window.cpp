// Forms: creation, placement, pictures and colour-key shapes.
#include <X11/cursorfont.h>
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

// The colour of `p` times `alpha`/255, as a premultiplied pixel carries it.
Argb premultiplied(Argb p, unsigned alpha) {
  const auto scale = [&](int c) {
    return static_cast<int>((static_cast<unsigned>(c) * alpha + 127) / 255);
  };
  const Color c = color_of_argb(p);
  return opaque(rgb(scale(red_of(c)), scale(green_of(c)), scale(blue_of(c))));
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
  // With an alpha channel the key pixels are clear already: only the mouse
  // needs the shape.
  for (int kind : {ShapeBounding, ShapeInput}) {
    if (f.unmanaged && kind == ShapeBounding) continue;
    XShapeCombineRectangles(s.dpy, f.xid, kind, 0, 0, rects.data(), static_cast<int>(rects.size()),
                            ShapeSet, YXBanded);
  }
  f.shape = std::move(rects);
  if (f.mapped) {
    // What the window no longer covers shows the background of the windows
    // below until their owners repaint (and a manager's frame copies the new
    // shape); pixel reads there wait for that a moment.
    s.settle_until = x11::monotonic_ms() + kSettleMs;
    s.settle_area = Rect{f.pos.x, f.pos.y, f.pos.x + f.desc.width, f.pos.y + f.desc.height};
  }
}

}  // namespace

void x11_keep_above(X11State& s, const XEvent& ev) {
  if (!s.rootless) return;
  // XWayland hands the pointer to the window on top in the X stacking order,
  // whatever the compositor shows on top: a window of another program raised
  // or mapped (the manager raises the window it activates) would take the
  // clicks and the wheel meant for the strips above it.
  const bool raised =
      (ev.type == ConfigureNotify && ev.xconfigure.event == s.root &&
       !x11_is_ours(s, ev.xconfigure.window)) ||
      (ev.type == MapNotify && ev.xmap.event == s.root && !x11_is_ours(s, ev.xmap.window));
  if (!raised) return;
  for (auto& [xid, f] : s.forms) {
    if (f.unmanaged && f.mapped) XRaiseWindow(s.dpy, xid);
  }
}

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
  // Rootless XWayland shows no shape of a window, only its alpha; its
  // window manager neither moves windows on request nor keeps them above,
  // and it gives every window it maps the focus, which stays lost when that
  // window goes. There a form that takes no focus places itself
  // (override-redirect: the compositor keeps such windows above the others
  // and never focuses them) and brings its own alpha channel (clear key
  // pixels, its opacity).
  f.unmanaged = desc.no_activate && s.rootless && s.argb_visual != nullptr;
  XSetWindowAttributes a{};
  a.background_pixel =
      f.unmanaged ? 0 : s.format.pixel(opaque(desc.color_key ? desc.key : rgb(0, 0, 0)));
  a.border_pixel = 0;
  a.colormap = f.unmanaged ? s.argb_colormap : s.colormap;
  a.event_mask = kEventMask;
  a.bit_gravity = NorthWestGravity;
  a.override_redirect = f.unmanaged ? True : False;
  f.xid = XCreateWindow(
      s.dpy, s.root, desc.left, desc.top, static_cast<unsigned>(std::max(1, desc.width)),
      static_cast<unsigned>(std::max(1, desc.height)), 0, f.unmanaged ? 32 : s.depth, InputOutput,
      f.unmanaged ? s.argb_visual : s.visual,
      CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWOverrideRedirect,
      &a);
  f.parent = s.root;
  if (f.unmanaged && s.argb_gc == nullptr) s.argb_gc = XCreateGC(s.dpy, f.xid, 0, nullptr);

  XClassHint hint{const_cast<char*>(desc.class_name.c_str()),
                  const_cast<char*>(desc.class_name.c_str())};
  XSetClassHint(s.dpy, f.xid, &hint);
  set_name(s, f.xid, desc.caption);
  Atom protocols[] = {s.atoms.wm_delete_window};
  XSetWMProtocols(s.dpy, f.xid, protocols, 1);
  set_size_hints(s, f);

  XWMHints* wm = XAllocWMHints();
  wm->flags = InputHint | StateHint | WindowGroupHint;
  // A window that takes no focus says so to the manager, which then never
  // gives it one, also when it is clicked or dragged.
  wm->input = desc.no_activate ? False : True;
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
  // A window that places itself has no manager to keep another above it.
  const Form* owner = s.form(static_cast<Window>(desc.owner));
  if (desc.owner != 0 && desc.owner != s.app && !(owner != nullptr && owner->unmanaged))
    XSetTransientForHint(s.dpy, f.xid, desc.owner);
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
  // Mapping raises a window; one that shows already is raised here.
  if (visible && f->wanted && f->mapped) XRaiseWindow(s.dpy, f->xid);
  f->wanted = visible;
  update_mapping(s, *f);
}

void x11_put_frame(X11State& s, Form& f) {
  x11_put_frame(s, f, Rect{0, 0, f.frame.width, f.frame.height});
}

void x11_put_frame(X11State& s, Form& f, const Rect& area) {
  const Bitmap& frame = f.frame;
  if (frame.empty() || area.width() <= 0 || area.height() <= 0) return;
  const int w = area.width();
  const int h = area.height();
  XImage* img = XCreateImage(s.dpy, f.unmanaged ? s.argb_visual : s.visual,
                             f.unmanaged ? 32u : static_cast<unsigned>(s.depth), ZPixmap, 0,
                             nullptr, static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (img == nullptr) return;
  std::vector<char> data(static_cast<std::size_t>(img->bytes_per_line) * h);
  img->data = data.data();
  if (f.unmanaged) {
    // The window's opacity, clear key pixels; premultiplied, as compositors
    // take them.
    const unsigned alpha = static_cast<unsigned>(std::clamp(f.desc.alpha, 0, 255));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Argb p = frame.at(area.left + x, area.top + y);
        const bool clear = f.desc.color_key && color_of_argb(p) == f.desc.key;
        const Argb shown = clear ? 0u : premultiplied(p, alpha);
        XPutPixel(img, x, y,
                  clear ? 0ul : (static_cast<unsigned long>(alpha) << 24) | s.format.pixel(shown));
      }
  } else if (s.format.plain && img->bits_per_pixel == 32) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data.data() + y * img->bytes_per_line);
      for (int x = 0; x < w; ++x) row[x] = frame.at(area.left + x, area.top + y) & 0xFFFFFFu;
    }
  } else {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        XPutPixel(img, x, y, s.format.pixel(frame.at(area.left + x, area.top + y)));
  }
  XPutImage(s.dpy, f.xid, f.unmanaged ? s.argb_gc : s.gc, img, 0, 0, area.left, area.top,
            static_cast<unsigned>(w), static_cast<unsigned>(h));
  img->data = nullptr;
  XDestroyImage(img);
  f.shown_once = true;
}

namespace {

// The smallest rectangle holding every pixel where two frames of one size
// differ; empty when they are equal.
Rect changed_area(const Bitmap& before, const Bitmap& after) {
  const auto row = [](const Bitmap& b, int y) {
    return b.pixels.begin() + static_cast<std::ptrdiff_t>(y) * b.width;
  };
  const auto row_differs = [&](int y) {
    return !std::equal(row(before, y), row(before, y) + before.width, row(after, y));
  };
  int top = 0;
  while (top < after.height && !row_differs(top)) ++top;
  if (top == after.height) return Rect{};
  int bottom = after.height;
  while (!row_differs(bottom - 1)) --bottom;
  int left = after.width;
  int right = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < left; ++x) {
      if (before.at(x, y) != after.at(x, y)) {
        left = x;
        break;
      }
    }
    for (int x = after.width; x > right; --x) {
      if (before.at(x - 1, y) != after.at(x - 1, y)) {
        right = x;
        break;
      }
    }
  }
  return Rect{left, top, right, bottom};
}

}  // namespace

void X11Platform::present(WindowId w, const Bitmap& frame) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr || frame.empty()) return;
  // A window on screen gets only the pixels that changed; exposures are
  // repaired from the kept copy.
  Rect area{0, 0, frame.width, frame.height};
  const bool update =
      f->shown_once && frame.width == f->frame.width && frame.height == f->frame.height;
  if (update) {
    area = changed_area(f->frame, frame);
    if (area.width() <= 0) return;
  }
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
  if (update) {
    const auto offset = [&](int y) { return static_cast<std::ptrdiff_t>(y) * frame.width; };
    std::copy(frame.pixels.begin() + offset(area.top), frame.pixels.begin() + offset(area.bottom),
              f->frame.pixels.begin() + offset(area.top));
  } else {
    f->frame = frame;
  }
  x11_put_frame(s, *f, area);
}

void X11Platform::set_cursor(WindowId w, Cursor c) {
  X11State& s = *s_;
  Form* f = s.form(static_cast<Window>(w));
  if (f == nullptr) return;
  if (c == Cursor::Hand) {
    if (s.hand_cursor == 0) s.hand_cursor = XCreateFontCursor(s.dpy, XC_hand2);
    XDefineCursor(s.dpy, f->xid, s.hand_cursor);
  } else {
    XUndefineCursor(s.dpy, f->xid);  // the arrow of the window below
  }
}

}  // namespace bk
