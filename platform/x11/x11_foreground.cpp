// The foreground window: read, followed by its change events (never polled),
// and asked for on behalf of our own windows.
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

namespace {

// Without an EWMH manager, focus changes are seen on the top-level windows
// themselves: each other program's top-level reports its focus events.
void watch_focus(X11State& s, Window w) {
  if (x11_is_ours(s, w)) return;
  ErrorTrap trap(s.dpy);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(s.dpy, w, &a) || a.override_redirect) return;
  XSelectInput(s.dpy, w, FocusChangeMask);
}

// The client window of `named`, walked at every change: a closed client's
// ids go to the next client, so a window named before may be another now.
Window client_of_named(X11State& s, Window named) {
  return x11_client_window(s, named);
}

}  // namespace

Window x11_read_foreground(X11State& s) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(s.dpy, s.root, s.atoms.net_active_window, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &rest, &data);
  if (status == Success && type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    const Window w = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
    XFree(data);
    return client_of_named(s, w);
  }
  if (data != nullptr) XFree(data);
  // No EWMH manager: the keyboard focus is the foreground.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(s.dpy, &focus, &revert);
  if (focus == PointerRoot || focus == None) return 0;
  return client_of_named(s, focus);
}

void x11_follow_foreground(X11State& s) {
  // Root property changes carry _NET_ACTIVE_WINDOW; StructureNotify the
  // tray's MANAGER broadcast and the screen size.
  long root_mask = StructureNotifyMask | PropertyChangeMask;
  s.focus_events = !x11_wm_supports(s, s.atoms.net_active_window);
  if (s.focus_events) {
    // New top-levels are watched as they come.
    root_mask |= SubstructureNotifyMask;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(s.dpy, s.root, &root, &parent, &children, &count) && children != nullptr) {
      for (unsigned i = 0; i < count; ++i) watch_focus(s, children[i]);
    }
    if (children != nullptr) XFree(children);
  }
  XSelectInput(s.dpy, s.root, root_mask);
  s.foreground = x11_read_foreground(s);
}

bool x11_foreground_event(X11State& s, XEvent& ev) {
  switch (ev.type) {
    case PropertyNotify:
      if (ev.xproperty.window != s.root) return false;
      // Other root properties (RESOURCE_MANAGER: the DPI) are the loop's.
      if (ev.xproperty.atom != s.atoms.net_active_window) return false;
      break;
    case FocusIn:
    case FocusOut:
      // Grabs and their ends move no focus.
      if (ev.xfocus.mode != NotifyNormal && ev.xfocus.mode != NotifyWhileGrabbed) return true;
      break;
    case CreateNotify:
      if (!s.focus_events || ev.xcreatewindow.parent != s.root) return false;
      watch_focus(s, ev.xcreatewindow.window);
      return true;
    default:
      return false;
  }
  const Window now = x11_read_foreground(s);
  if (now != s.foreground) {
    s.foreground = now;
    if (s.host != nullptr) s.host->on_foreground(static_cast<WindowId>(now));
  }
  return true;
}

WindowId X11Platform::foreground_window() {
  return static_cast<WindowId>(x11_read_foreground(*s_));
}

namespace {

// A change of the window in front, as the events that tell it.
Bool foreground_news(Display*, XEvent* ev, XPointer arg) {
  const X11State& s = *reinterpret_cast<const X11State*>(arg);
  if (ev->type == PropertyNotify) {
    return ev->xproperty.window == s.root && ev->xproperty.atom == s.atoms.net_active_window;
  }
  return s.focus_events && (ev->type == FocusIn || ev->type == FocusOut);
}

}  // namespace

void X11Platform::refresh_foreground() {
  // Every change comes as an event; one may still wait in the queue behind
  // a timer. The pixels' reply just read brought in whatever had come: with
  // nothing queued there is nothing to look at, and no read is made.
  X11State& s = *s_;
  if (XQLength(s.dpy) == 0) return;
  XEvent ev;
  while (XCheckIfEvent(s.dpy, &ev, foreground_news, reinterpret_cast<XPointer>(&s))) {
    x11_foreground_event(s, ev);
  }
}

void X11Platform::activate_window(WindowId w) {
  X11State& s = *s_;
  const Window xid = static_cast<Window>(w);
  if (x11_wm_supports(s, s.atoms.net_active_window)) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xid;
    ev.xclient.message_type = s.atoms.net_active_window;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;  // from a pager: not subject to focus-stealing rules
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(s.dpy, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    ErrorTrap trap(s.dpy);
    XRaiseWindow(s.dpy, xid);
    XSetInputFocus(s.dpy, xid, RevertToParent, CurrentTime);
    trap.synced_error();  // an unmapped window cannot take the focus
  }
  XFlush(s.dpy);
}

}  // namespace bk
