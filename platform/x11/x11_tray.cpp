// The notification-area icon: an XEmbed system-tray client.
#include <algorithm>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

namespace {

// kRequestDock goes in data.l[1] of the tray opcode message and asks the manager to dock the
// window named in data.l[2]; kXembedMapped is the flags word of _XEMBED_INFO, telling the embedder
// to show the icon.
constexpr long kRequestDock = 0;
constexpr long kXembedMapped = 1;
// A left press within this many milliseconds of the previous left press is reported as a double
// click.
constexpr std::int64_t kDoubleClickMs = 500;

// Box-filtered copy of `src` at size x size, straight alpha.
Bitmap scale_icon(const Bitmap& src, int size) {
  Bitmap out(size, size);
  if (src.empty() || size <= 0) return out;
  // Each output pixel averages a 4x4 grid of source samples, and adding width/2 rounds each sample
  // position. For a 32-wide source scaled to 16, x=0 samples columns 0 to 1 and x=15 samples
  // columns 30 to 31, because (63*32+16)/64 is 31.
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      unsigned a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const int px = ((x * kSub + sx) * src.width + src.width / 2) / (size * kSub);
          const int py = ((y * kSub + sy) * src.height + src.height / 2) / (size * kSub);
          const Argb p = src.at(std::min(px, src.width - 1), std::min(py, src.height - 1));
          // Colour sums are weighted by alpha so fully transparent samples add no colour at the
          // edges. Alpha is the average over all 16 samples, while colour is divided by the alpha
          // total.
          const unsigned pa = p >> 24;
          a += pa;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
        }
      }
      // With no coverage there is no colour to divide out, so the pixel stays as the Bitmap
      // constructor made it.
      if (a == 0) continue;
      out.at(x, y) = argb(static_cast<int>(a / (kSub * kSub)), static_cast<int>(r / a),
                          static_cast<int>(g / a), static_cast<int>(b / a));
    }
  }
  return out;
}

// Reads the VisualID that the manager advertises and returns it only when that visual has 32-bit
// depth (ARGB), setting depth to 32. Otherwise it returns null and leaves depth as the caller
// passed it.
Visual* tray_visual(X11State& s, Window manager, int& depth) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  Visual* visual = nullptr;
  if (XGetWindowProperty(s.dpy, manager, s.atoms.tray_visual, 0, 1, False, XA_VISUALID, &type,
                         &format, &count, &rest, &data) == Success &&
      data != nullptr && count == 1) {
    XVisualInfo want{};
    want.visualid = *reinterpret_cast<const unsigned long*>(data);
    int n = 0;
    if (XVisualInfo* info = XGetVisualInfo(s.dpy, VisualIDMask, &want, &n)) {
      if (n > 0 && info[0].depth == 32) {
        visual = info[0].visual;
        depth = 32;
      }
      XFree(info);
    }
  }
  if (data != nullptr) XFree(data);
  return visual;
}

// Scales the icon to the largest square that fits the window and centres it there. In a 24x22
// window, size is 22, ox is 1 and oy is 0.
void draw(X11State& s) {
  x11::TrayIcon& t = s.tray;
  if (t.xid == 0) return;
  ErrorTrap trap(s.dpy);
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned w = 0;
  unsigned h = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (!XGetGeometry(s.dpy, t.xid, &root, &x, &y, &w, &h, &border, &depth)) return;
  const int size = static_cast<int>(std::min(w, h));
  const Bitmap icon = scale_icon(t.icon, size);
  const int ox = (static_cast<int>(w) - size) / 2;
  const int oy = (static_cast<int>(h) - size) / 2;
  XImage* img = nullptr;
  // ARGB path: the zeroed buffer is transparent outside the icon, and colours are premultiplied by
  // alpha with rounding. For example, c=255 at a=128 gives (32640+127)/255 = 128.
  if (t.argb) {
    img = XCreateImage(s.dpy, t.visual, 32, ZPixmap, 0, nullptr, w, h, 32, 0);
    if (img == nullptr) return;
    // calloc, because XDestroyImage below frees this buffer along with the image.
    img->data = static_cast<char*>(calloc(static_cast<std::size_t>(img->bytes_per_line) * h, 1));
    for (int iy = 0; iy < size; ++iy) {
      for (int ix = 0; ix < size; ++ix) {
        const Argb p = icon.at(ix, iy);
        const unsigned a = p >> 24;
        auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
        XPutPixel(img, ox + ix, oy + iy,
                  (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) |
                      pre(p & 0xFF));
      }
    }
  } else {
    // Blend over what the tray paints behind us (the window's background is
    // its parent's).
    XClearWindow(s.dpy, t.xid);
    // After the clear, the window shows the tray's background through ParentRelative; reading it
    // back gives the colours to blend over.
    img = XGetImage(s.dpy, t.xid, 0, 0, w, h, AllPlanes, ZPixmap);
    if (img == nullptr) return;
    for (int iy = 0; iy < size; ++iy) {
      for (int ix = 0; ix < size; ++ix) {
        const Color under = s.format.color(XGetPixel(img, ox + ix, oy + iy));
        XPutPixel(img, ox + ix, oy + iy,
                  s.format.pixel(blend_over(opaque(under), icon.at(ix, iy))));
      }
    }
  }
  // A fresh GC for each draw, freed straight after the put.
  GC gc = XCreateGC(s.dpy, t.xid, 0, nullptr);
  XPutImage(s.dpy, t.xid, gc, img, 0, 0, 0, 0, w, h);
  XFreeGC(s.dpy, gc);
  XDestroyImage(img);
}

// Trays that show a tip show the icon window's name.
void name_icon(X11State& s) {
  x11::TrayIcon& t = s.tray;
  if (t.xid == 0 || t.tip.empty()) return;
  XChangeProperty(s.dpy, t.xid, s.atoms.net_wm_name, s.atoms.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t.tip.data()),
                  static_cast<int>(t.tip.size()));
}

// Clears every field so the next dock builds a new window, and so that draw does not use the ARGB
// path for a window made with the default visual.
void destroy_icon(X11State& s) {
  x11::TrayIcon& t = s.tray;
  if (t.xid != 0) XDestroyWindow(s.dpy, t.xid);
  if (t.colormap != 0) XFreeColormap(s.dpy, t.colormap);
  t.xid = 0;
  t.colormap = 0;
  t.manager = 0;
  t.argb = false;
}

}  // namespace

// Docks with the current tray owner. An icon already docked with the same owner is only redrawn; a
// different owner gets a newly created window.
void x11_tray_dock(X11State& s) {
  x11::TrayIcon& t = s.tray;
  if (!t.wanted) return;
  const Window manager = XGetSelectionOwner(s.dpy, s.atoms.tray_selection);
  if (manager == None) return;  // a tray announces itself later with MANAGER
  if (t.xid != 0 && t.manager == manager) {
    draw(s);
    return;
  }
  // The trap covers every request below. synced_error at the end syncs first, so a failure at any
  // step, such as the manager vanishing before the dock message, removes the half-made icon.
  ErrorTrap trap(s.dpy);
  destroy_icon(s);
  int depth = s.depth;
  Visual* visual = tray_visual(s, manager, depth);
  XSetWindowAttributes a{};
  a.event_mask = ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask;
  a.override_redirect = True;  // never a managed top-level, also when the tray goes away
  // A window with a visual other than its parent's needs an explicit border pixel and colormap, or
  // creation fails with BadMatch.
  a.border_pixel = 0;
  unsigned long mask = CWEventMask | CWOverrideRedirect | CWBorderPixel;
  if (visual != nullptr) {
    t.argb = true;
    t.visual = visual;
    // An ARGB visual needs its own colormap, and background pixel 0 is fully transparent.
    t.colormap = XCreateColormap(s.dpy, s.root, visual, AllocNone);
    a.colormap = t.colormap;
    a.background_pixel = 0;
    mask |= CWColormap | CWBackPixel;
  } else {
    visual = s.visual;
    depth = s.depth;
    // ParentRelative makes the tray's background show through, which the blending path in draw
    // reads back.
    a.background_pixmap = ParentRelative;
    mask |= CWBackPixmap;
  }
  // The 24x24 size is only a start: the tray resizes the window, and ConfigureNotify redraws it.
  t.xid = XCreateWindow(s.dpy, s.root, 0, 0, 24, 24, 0, depth, InputOutput, visual, mask, &a);
  XClassHint hint{const_cast<char*>("barkeep"), const_cast<char*>("Barkeep")};
  XSetClassHint(s.dpy, t.xid, &hint);
  name_icon(s);
  // Some trays size a socket from the icon's hints and otherwise give it one pixel.
  XSizeHints* size = XAllocSizeHints();
  size->flags = PMinSize | PBaseSize;
  size->min_width = size->min_height = size->base_width = size->base_height = 22;
  XSetWMNormalHints(s.dpy, t.xid, size);
  XFree(size);
  // _XEMBED_INFO: protocol version 0, with the mapped flag set.
  const long info[2] = {0, kXembedMapped};
  XChangeProperty(s.dpy, t.xid, s.atoms.xembed_info, s.atoms.xembed_info, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  // Watching the manager's structure lets x11_tray_event see its DestroyNotify.
  XSelectInput(s.dpy, manager, StructureNotifyMask);
  t.manager = manager;

  // The system tray dock request: timestamp, opcode, then the window to embed.
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = manager;
  ev.xclient.message_type = s.atoms.tray_opcode;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = CurrentTime;
  ev.xclient.data.l[1] = kRequestDock;
  ev.xclient.data.l[2] = static_cast<long>(t.xid);
  XSendEvent(s.dpy, manager, False, NoEventMask, &ev);
  if (trap.synced_error() != 0) destroy_icon(s);
}

// The owner is ignored; wanted lets a tray that announces itself later through MANAGER get the
// icon.
void X11Platform::tray_add(WindowId owner, const Bitmap& icon) {
  (void)owner;
  s_->tray.icon = icon;
  s_->tray.wanted = true;
  x11_tray_dock(*s_);
}

// Only redraws, which does nothing while no icon window exists.
void X11Platform::tray_modify(WindowId owner, const Bitmap& icon) {
  (void)owner;
  s_->tray.icon = icon;
  draw(*s_);
}

// Flushes so that the name change is sent to the server now.
void X11Platform::tray_set_tip(WindowId owner, const std::string& tip) {
  (void)owner;
  s_->tray.tip = tip;
  name_icon(*s_);
  XFlush(s_->dpy);
}

// Clearing wanted keeps a later MANAGER announcement from docking the icon again.
void X11Platform::tray_delete(WindowId owner) {
  (void)owner;
  s_->tray.wanted = false;
  destroy_icon(*s_);
}

// Returns true when the event belonged to the tray and was handled here, and false otherwise.
bool x11_tray_event(X11State& s, XEvent& ev) {
  x11::TrayIcon& t = s.tray;
  if (ev.type == ClientMessage && ev.xclient.window == s.root &&
      ev.xclient.message_type == s.atoms.manager &&
      static_cast<Atom>(ev.xclient.data.l[1]) == s.atoms.tray_selection) {
    // A tray (re)started: the core adds its icon again.
    if (s.host != nullptr) s.host->on_tray(TrayEvent::TaskbarCreated);
    return true;
  }
  // Forgetting the manager makes the next dock treat any owner as new and build a fresh window.
  if (ev.type == DestroyNotify && t.manager != 0 && ev.xdestroywindow.window == t.manager) {
    t.manager = 0;
    return true;
  }
  // All remaining cases concern only the icon window itself.
  if (t.xid == 0 || ev.xany.window != t.xid) return false;
  switch (ev.type) {
    case Expose:
      // count is 0 on the last Expose of a series, so the icon is drawn once per series.
      if (ev.xexpose.count == 0) draw(s);
      break;
    case ConfigureNotify:
      draw(s);
      break;
    case ReparentNotify:
      // The tray went away and the server gave the icon back to the root.
      if (ev.xreparent.parent == s.root) XUnmapWindow(s.dpy, t.xid);
      break;
    case ButtonPress:
    case ButtonRelease: {
      if (s.host == nullptr) break;
      const bool down = ev.type == ButtonPress;
      const std::int64_t now = x11::monotonic_ms();
      switch (ev.xbutton.button) {
        case Button1:
          // The second press inside the window reports LeftDoubleClick instead of LeftDown, and
          // its release is still LeftUp. The reset makes a third quick press a plain LeftDown:
          // presses at 1000 and 1300 give a double click, and a press at 1600 does not.
          if (down && now - t.last_left_down_ms <= kDoubleClickMs) {
            t.last_left_down_ms = -kDoubleClickMs * 2;
            s.host->on_tray(TrayEvent::LeftDoubleClick);
          } else {
            if (down) t.last_left_down_ms = now;
            s.host->on_tray(down ? TrayEvent::LeftDown : TrayEvent::LeftUp);
          }
          break;
        case Button2:
          s.host->on_tray(down ? TrayEvent::MiddleDown : TrayEvent::MiddleUp);
          break;
        case Button3:
          s.host->on_tray(down ? TrayEvent::RightDown : TrayEvent::RightUp);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace bk
