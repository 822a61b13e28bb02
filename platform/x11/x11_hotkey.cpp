// Synthetic key presses and system-wide hotkeys (key grabs on the root).
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <strings.h>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

namespace {

constexpr unsigned kModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
constexpr std::uint16_t kFirstAtom = 0xC000;

unsigned x_modifiers(unsigned mods) {
  return (mods & kModAlt ? Mod1Mask : 0u) | (mods & kModControl ? ControlMask : 0u) |
         (mods & kModShift ? ShiftMask : 0u) | (mods & kModWin ? Mod4Mask : 0u);
}

// The lock keys' masks: a grab must hold in every combination of them.
std::vector<unsigned> lock_combinations(const X11State& s) {
  std::vector<unsigned> out;
  const unsigned locks[] = {LockMask, s.numlock_mask, s.scrolllock_mask};
  for (unsigned bits = 0; bits < 8; ++bits) {
    unsigned m = 0;
    bool valid = true;
    for (int i = 0; i < 3; ++i) {
      if (!(bits & (1u << i))) continue;
      if (locks[i] == 0) valid = false;
      m |= locks[i];
    }
    if (valid) out.push_back(m);
  }
  return out;
}

unsigned mask_of_keysym(Display* dpy, const XModifierKeymap* map, KeySym sym) {
  const KeyCode code = XKeysymToKeycode(dpy, sym);
  if (code == 0) return 0;
  for (int mod = 0; mod < 8; ++mod)
    for (int k = 0; k < map->max_keypermod; ++k)
      if (map->modifiermap[mod * map->max_keypermod + k] == code) return 1u << mod;
  return 0;
}

}  // namespace

void x11_update_lock_masks(X11State& s) {
  XModifierKeymap* map = XGetModifierMapping(s.dpy);
  if (map == nullptr) return;
  s.numlock_mask = mask_of_keysym(s.dpy, map, XK_Num_Lock);
  s.scrolllock_mask = mask_of_keysym(s.dpy, map, XK_Scroll_Lock);
  XFreeModifiermap(map);
}

void X11Platform::key_event(unsigned vk, bool up) {
  X11State& s = *s_;
  const KeySym sym = x11::keysym_of_vk(vk);
  if (sym == NoSymbol) return;
  const KeyCode code = XKeysymToKeycode(s.dpy, sym);
  if (code == 0) return;
  XTestFakeKeyEvent(s.dpy, code, up ? False : True, CurrentTime);
  XFlush(s.dpy);
}

std::uint16_t X11Platform::global_add_atom(const std::string& name) {
  X11State& s = *s_;
  // Atom names match without regard to case, as global atoms do.
  for (std::size_t i = 0; i < s.atom_names.size(); ++i)
    if (strcasecmp(s.atom_names[i].c_str(), name.c_str()) == 0)
      return static_cast<std::uint16_t>(kFirstAtom + i);
  if (s.atom_names.size() >= 0x3FFF) return 0;
  s.atom_names.push_back(name);
  return static_cast<std::uint16_t>(kFirstAtom + s.atom_names.size() - 1);
}

bool X11Platform::key_held(unsigned vk) {
  X11State& s = *s_;
  const KeySym sym = x11::keysym_of_vk(vk);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(s.dpy, sym);
  if (code == 0) return false;
  // The server's own key state: it knows of the release whichever window got it.
  char keys[32] = {};
  XQueryKeymap(s.dpy, keys);
  return (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool X11Platform::input_blocked(WindowId) {
  return false;  // XTest keys reach every window
}

bool X11Platform::register_hotkey(WindowId w, int id, unsigned modifiers, unsigned vk) {
  X11State& s = *s_;
  if (!s.detectable_repeat) {
    // A held key then repeats its presses without releases in between, so a
    // repeat is told from a new press.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(s.dpy, True, &supported);
    s.detectable_repeat = supported != False;
  }
  const KeySym sym = x11::keysym_of_vk(vk);
  if (sym == NoSymbol) return false;
  const KeyCode code = XKeysymToKeycode(s.dpy, sym);
  if (code == 0) return false;
  const unsigned mods = x_modifiers(modifiers);
  for (const x11::HotkeyGrab& g : s.hotkeys)
    if (g.code == code && g.mods == mods) return false;  // taken, as by another program

  const std::vector<unsigned> locks = lock_combinations(s);
  ErrorTrap trap(s.dpy);
  for (unsigned lock : locks)
    XGrabKey(s.dpy, code, mods | lock, s.root, False, GrabModeAsync, GrabModeAsync);
  if (trap.synced_error() != 0) {
    // Another client holds the combination (BadAccess): give back what we got.
    for (unsigned lock : locks) XUngrabKey(s.dpy, code, mods | lock, s.root);
    XSync(s.dpy, False);
    return false;
  }
  s.hotkeys.push_back(x11::HotkeyGrab{static_cast<Window>(w), id, code, mods,
                                      (modifiers & kModNoRepeat) != 0, false});
  return true;
}

void X11Platform::unregister_hotkey(WindowId w, int id) {
  X11State& s = *s_;
  const std::vector<unsigned> locks = lock_combinations(s);
  std::erase_if(s.hotkeys, [&](const x11::HotkeyGrab& g) {
    if (g.owner != static_cast<Window>(w) || g.id != id) return false;
    for (unsigned lock : locks) XUngrabKey(s.dpy, g.code, g.mods | lock, s.root);
    return true;
  });
  // Given back before we return: a key pressed next, through any connection,
  // must reach the window in front, not a grab whose owner no longer wants it.
  XSync(s.dpy, False);
}

void x11_hotkey_event(X11State& s, XKeyEvent& ev) {
  const unsigned mods = ev.state & kModifierMask;
  for (x11::HotkeyGrab& g : s.hotkeys) {
    if (g.code != ev.keycode || g.mods != mods) continue;
    const bool repeat = g.down;
    g.down = true;
    if (repeat && g.no_repeat) return;
    if (s.host != nullptr) s.host->on_hotkey(static_cast<WindowId>(g.owner), g.id);
    return;
  }
}

void x11_hotkey_release(X11State& s, XKeyEvent& ev) {
  if (!s.detectable_repeat && XEventsQueued(s.dpy, QueuedAfterReading) > 0) {
    // Without detectable repeat a repeat is a release and a press at one time.
    XEvent next;
    XPeekEvent(s.dpy, &next);
    if (next.type == KeyPress && next.xkey.keycode == ev.keycode && next.xkey.time == ev.time)
      return;
  }
  for (x11::HotkeyGrab& g : s.hotkeys) {
    if (g.code == ev.keycode) g.down = false;
  }
}

}  // namespace bk
