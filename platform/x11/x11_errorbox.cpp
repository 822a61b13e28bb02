// The modal error box: stop icon, the text, one OK button. Time keeps being
// reported while it is open; input for other windows waits until it closes.
#include <X11/Xft/Xft.h>
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

using x11::ErrorTrap;

namespace {

// Padding in pixels around the box edges and between the icon and the text; the width formula uses
// it four times across: pad, icon, pad, text, pad.
constexpr int kPad = 16;
constexpr int kIcon = 32;
constexpr int kButtonW = 84;
constexpr int kButtonH = 26;
// Widest a wrapped line may grow; a single word wider than this still gets a line of its own,
// because wrap only breaks a line that already holds a word.
constexpr int kMaxTextW = 420;

// Lives on error_box's stack for one open box; s refers to the shared display state, and font,
// draw and black must be set before paint runs.
struct Box {
  explicit Box(X11State& state) : s(state) {}
  X11State& s;
  Window xid = 0;
  XftFont* font = nullptr;
  XftDraw* draw = nullptr;
  XftColor black{};
  std::vector<std::string> lines;
  int width = 0;
  int height = 0;
  // Replaced by ascent plus descent plus 2 once the font is open, e.g. 13 + 3 + 2 = 18.
  int line_h = 16;
  // Set by a left press inside the button and cleared by a left release, so a press that starts
  // outside and is released inside does not close the box.
  bool button_down = false;
  bool done = false;

  // Measures the pen advance (xOff) of UTF-8 text in the box font, not the ink extents; needs font
  // to be open.
  int text_width(const std::string& t) const {
    XGlyphInfo g{};
    XftTextExtentsUtf8(s.dpy, font, reinterpret_cast<const FcChar8*>(t.data()),
                       static_cast<int>(t.size()), &g);
    return g.xOff;
  }

  // Splits on newlines, then greedily joins whitespace-separated words with single spaces while
  // the line stays within kMaxTextW; runs of spaces collapse, and an empty paragraph gives an
  // empty line, so blank lines survive.
  void wrap(const std::string& text) {
    std::istringstream paragraphs(text);
    std::string para;
    while (std::getline(paragraphs, para)) {
      std::istringstream words(para);
      std::string word;
      std::string line;
      while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(candidate) > kMaxTextW) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push_back(line);
    }
    // Empty text still gives one line, so the height and text layout have a row to work with.
    if (lines.empty()) lines.emplace_back();
  }

  // Centred horizontally and kPad above the bottom edge; with width 240 the button starts at x =
  // (240 - 84) / 2 = 78.
  XRectangle button() const {
    return XRectangle{static_cast<short>((width - kButtonW) / 2),
                      static_cast<short>(height - kPad - kButtonH), kButtonW, kButtonH};
  }

  // Half-open test: the right and bottom edges are outside the button.
  bool in_button(int x, int y) const {
    const XRectangle b = button();
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
  }

  // Repaints the whole window each time, so a partial expose or a button change can use the same
  // call.
  void paint() {
    GC gc = s.gc;
    XSetForeground(s.dpy, gc, s.format.pixel(opaque(rgb(240, 240, 240))));
    XFillRectangle(s.dpy, xid, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    // Stop icon: a red disc with a white cross.
    XSetForeground(s.dpy, gc, s.format.pixel(opaque(rgb(200, 30, 30))));
    XFillArc(s.dpy, xid, gc, kPad, kPad, kIcon, kIcon, 0, 360 * 64);
    XSetForeground(s.dpy, gc, s.format.pixel(opaque(rgb(255, 255, 255))));
    XSetLineAttributes(s.dpy, gc, 3, LineSolid, CapRound, JoinRound);
    XDrawLine(s.dpy, xid, gc, kPad + 10, kPad + 10, kPad + kIcon - 11, kPad + kIcon - 11);
    XDrawLine(s.dpy, xid, gc, kPad + kIcon - 11, kPad + 10, kPad + 10, kPad + kIcon - 11);
    XSetLineAttributes(s.dpy, gc, 1, LineSolid, CapButt, JoinMiter);
    const int text_x = kPad + kIcon + kPad;
    // When the lines are shorter than the icon they are centred against it: one 18-pixel line gets
    // (32 - 18) / 2 = 7 extra pixels; taller text starts right at the top padding.
    int y =
        kPad + font->ascent + std::max(0, (kIcon - static_cast<int>(lines.size()) * line_h) / 2);
    for (const std::string& line : lines) {
      XftDrawStringUtf8(draw, &black, font, text_x, y,
                        reinterpret_cast<const FcChar8*>(line.data()),
                        static_cast<int>(line.size()));
      y += line_h;
    }
    const XRectangle b = button();
    XSetForeground(s.dpy, gc,
                   s.format.pixel(opaque(button_down ? rgb(200, 200, 200) : rgb(225, 225, 225))));
    XFillRectangle(s.dpy, xid, gc, b.x, b.y, b.width, b.height);
    XSetForeground(s.dpy, gc, s.format.pixel(opaque(rgb(0, 120, 215))));
    // One less than the size, since XDrawRectangle covers width + 1 pixels; this keeps the outline
    // on the filled area.
    XDrawRectangle(s.dpy, xid, gc, b.x, b.y, b.width - 1u, b.height - 1u);
    const std::string ok = "OK";
    // Baseline at the button's middle shifted by half of ascent minus descent, which centres the
    // glyphs vertically.
    XftDrawStringUtf8(draw, &black, font, b.x + (b.width - text_width(ok)) / 2,
                      b.y + (b.height + font->ascent - font->descent) / 2,
                      reinterpret_cast<const FcChar8*>(ok.data()), static_cast<int>(ok.size()));
  }

  void key(XKeyEvent& ev) {
    // Index 0 is the unshifted keysym, so modifiers do not change which keys close the box.
    const KeySym sym = XLookupKeysym(&ev, 0);
    if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape || sym == XK_space) done = true;
  }

  void event(XEvent& ev) {
    switch (ev.type) {
      case Expose:
        // Only the last Expose of a series repaints, since one paint covers the whole window.
        if (ev.xexpose.count == 0) paint();
        break;
      case MapNotify: {
        // Take the keyboard so Enter and Escape reach the box.
        ErrorTrap trap(s.dpy);
        XSetInputFocus(s.dpy, xid, RevertToParent, CurrentTime);
        break;
      }
      case KeyPress:
        key(ev.xkey);
        break;
      case ButtonPress:
        if (ev.xbutton.button == Button1 && in_button(ev.xbutton.x, ev.xbutton.y)) {
          button_down = true;
          paint();
        }
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1 && button_down) {
          button_down = false;
          if (in_button(ev.xbutton.x, ev.xbutton.y)) done = true;
          paint();
        }
        break;
      case ClientMessage:
        if (ev.xclient.message_type == s.atoms.wm_protocols &&
            static_cast<Atom>(ev.xclient.data.l[0]) == s.atoms.wm_delete_window)
          done = true;
        break;
      default:
        break;
    }
  }
};

// Events that keep the desktop right while the box is open; the rest waits.
bool handled_now(const XEvent& ev) {
  // Expose and structure events only; input for other windows is not in the list and goes to
  // s.deferred.
  switch (ev.type) {
    case Expose:
    case GraphicsExpose:
    case NoExpose:
    case ConfigureNotify:
    case ReparentNotify:
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
    case MappingNotify:
      return true;
    default:
      return false;
  }
}

}  // namespace

void X11Platform::error_box(const std::string& title, const std::string& text) {
  X11State& s = *s_;
  Box box(s);
  box.font = XftFontOpenName(s.dpy, s.screen, "sans-10");
  // Without the font no box is shown and the call returns at once.
  if (box.font == nullptr) return;
  box.line_h = box.font->ascent + box.font->descent + 2;
  box.wrap(text);
  int text_w = 0;
  for (const std::string& line : box.lines) text_w = std::max(text_w, box.text_width(line));
  // At least 240 wide: text 100 wide gives 16 + 32 + 16 + 100 + 16 = 180, raised to 240.
  box.width = std::max(kPad + kIcon + kPad + text_w + kPad, 240);
  const int text_h = static_cast<int>(box.lines.size()) * box.line_h;
  // The taller of icon and text sets the middle; one 18-pixel line gives 16 + 32 + 16 + 26 + 16 =
  // 106.
  box.height = kPad + std::max(kIcon, text_h) + kPad + kButtonH + kPad;

  const int x = (s.root_width - box.width) / 2;
  const int y = (s.root_height - box.height) / 2;
  box.xid = XCreateSimpleWindow(s.dpy, s.root, x, y, static_cast<unsigned>(box.width),
                                static_cast<unsigned>(box.height), 0, 0,
                                s.format.pixel(opaque(rgb(240, 240, 240))));
  XSelectInput(
      s.dpy, box.xid,
      ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  XClassHint hint{const_cast<char*>("barkeep"), const_cast<char*>("Barkeep")};
  XSetClassHint(s.dpy, box.xid, &hint);
  XStoreName(s.dpy, box.xid, title.c_str());
  XChangeProperty(s.dpy, box.xid, s.atoms.net_wm_name, s.atoms.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  Atom protocols[] = {s.atoms.wm_delete_window};
  XSetWMProtocols(s.dpy, box.xid, protocols, 1);
  XSizeHints* h = XAllocSizeHints();
  // Equal minimum and maximum sizes ask the window manager not to let the box be resized.
  h->flags = USPosition | PPosition | PMinSize | PMaxSize;
  h->x = x;
  h->y = y;
  h->min_width = h->max_width = box.width;
  h->min_height = h->max_height = box.height;
  XSetWMNormalHints(s.dpy, box.xid, h);
  XFree(h);
  // Title bar and close button only: no minimize or maximize.
  const long motif[5] = {1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};
  XChangeProperty(s.dpy, box.xid, s.atoms.motif_wm_hints, s.atoms.motif_wm_hints, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
  const long type = static_cast<long>(s.atoms.net_wm_window_type_dialog);
  XChangeProperty(s.dpy, box.xid, s.atoms.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  const long above = static_cast<long>(s.atoms.net_wm_state_above);
  XChangeProperty(s.dpy, box.xid, s.atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&above), 1);
  box.draw = XftDrawCreate(s.dpy, box.xid, s.visual, s.colormap);
  XftColorAllocName(s.dpy, s.visual, s.colormap, "black", &box.black);
  XMapRaised(s.dpy, box.xid);
  // Recorded in s.boxes while open and erased again after the loop.
  s.boxes.push_back(box.xid);
  activate_window(box.xid);

  // Counts nested open boxes; every path out of the loop reaches the decrement below.
  ++s.box_depth;
  // Also ends when the host stops running; without a host only closing the box ends it.
  while (!box.done && (s.host == nullptr || s.host->running())) {
    s.report_time();
    while (!box.done && XPending(s.dpy) > 0) {
      XEvent ev;
      XNextEvent(s.dpy, &ev);
      if (ev.xany.window == box.xid) {
        box.event(ev);
      } else if (ev.type == KeyPress && ev.xkey.window == s.root) {
        // A hotkey on Enter or Escape would otherwise keep the box from closing.
        const KeySym sym = XLookupKeysym(&ev.xkey, 0);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(s.dpy, &focus, &revert);
        // Enter or Escape closes the box only while it holds the focus; otherwise the key waits in
        // s.deferred like other input.
        if (focus == box.xid && (sym == XK_Escape || sym == XK_Return))
          box.done = true;
        else
          s.deferred.push_back(ev);
      } else if (handled_now(ev)) {
        s.report_time();
        x11_dispatch(s, ev);
      } else {
        s.deferred.push_back(ev);
      }
    }
    // Leaves before waiting, so a close seen among the pending events does not cost a wait.
    if (box.done) break;
    s.report_time();
    // Waits at most the host's timeout, so time is reported again even without events.
    x11_wait(s, x11_host_timeout(s));
  }
  --s.box_depth;
  // Frees the Xft resources before destroying the window they draw on; the flush sends the destroy
  // now, as nothing here reads events afterwards.
  XftColorFree(s.dpy, s.visual, s.colormap, &box.black);
  XftDrawDestroy(box.draw);
  XftFontClose(s.dpy, box.font);
  XDestroyWindow(s.dpy, box.xid);
  std::erase(s.boxes, box.xid);
  XFlush(s.dpy);
}

}  // namespace bk
