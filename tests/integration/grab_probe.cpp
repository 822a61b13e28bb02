// x11_grab_probe [ctrl] [shift] [alt] KEYSYM: exits 0 while no other client
// holds the key combination on the root window, 1 while one does (so a test
// can wait until Barkeep has taken or given back its hotkeys), 2 on misuse.
#include <X11/Xlib.h>

#include <cstring>

namespace {

int failed_request = 0;

int record(Display*, XErrorEvent* e) {
  failed_request = e->error_code;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return 2;
  unsigned mods = 0;
  for (int i = 1; i < argc - 1; ++i) {
    if (std::strcmp(argv[i], "ctrl") == 0) {
      mods |= ControlMask;
    } else if (std::strcmp(argv[i], "shift") == 0) {
      mods |= ShiftMask;
    } else if (std::strcmp(argv[i], "alt") == 0) {
      mods |= Mod1Mask;
    } else {
      return 2;
    }
  }
  const KeySym sym = XStringToKeysym(argv[argc - 1]);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
  if (code == 0) return 2;
  const Window root = DefaultRootWindow(dpy);
  XSetErrorHandler(record);
  XGrabKey(dpy, code, mods, root, False, GrabModeAsync, GrabModeAsync);
  XSync(dpy, False);
  const bool free = failed_request == 0;
  if (free) XUngrabKey(dpy, code, mods, root);
  XCloseDisplay(dpy);
  return free ? 0 : 1;
}
