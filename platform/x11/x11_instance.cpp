// One Barkeep per display: the first copy owns a selection; a later one asks
// the owner to bring its panel forward, then ends.
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

bool X11Platform::claim_single_instance() {
  X11State& s = *s_;
  const Atom selection = s.atoms.barkeep_instance;
  // Looking and taking in one step: two copies started together cannot both win.
  XGrabServer(s.dpy);
  const Window owner = XGetSelectionOwner(s.dpy, selection);
  if (owner == None) XSetSelectionOwner(s.dpy, selection, s.app, CurrentTime);
  XUngrabServer(s.dpy);
  XSync(s.dpy, False);
  if (owner == None) return true;

  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = owner;
  ev.xclient.message_type = selection;
  ev.xclient.format = 32;
  ErrorTrap trap(s.dpy);
  // No event mask: the message goes to the client that made the window.
  XSendEvent(s.dpy, owner, False, NoEventMask, &ev);
  trap.synced_error();
  return false;
}

bool x11_instance_event(X11State& s, XEvent& ev) {
  const Atom selection = s.atoms.barkeep_instance;
  switch (ev.type) {
    case ClientMessage:
      if (ev.xclient.window != s.app || ev.xclient.message_type != selection) return false;
      if (s.host != nullptr) s.host->on_second_instance();
      return true;
    case SelectionRequest: {
      if (ev.xselectionrequest.selection != selection) return false;
      // The selection only marks the first copy: it converts to nothing.
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = ev.xselectionrequest.requestor;
      reply.xselection.selection = selection;
      reply.xselection.target = ev.xselectionrequest.target;
      reply.xselection.property = None;
      reply.xselection.time = ev.xselectionrequest.time;
      ErrorTrap trap(s.dpy);
      XSendEvent(s.dpy, ev.xselectionrequest.requestor, False, NoEventMask, &reply);
      return true;
    }
    case SelectionClear:
      return ev.xselectionclear.selection == selection;
    default:
      return false;
  }
}

}  // namespace bk
