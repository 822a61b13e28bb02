// The X11 backend's windows: DPI and scale, the colour key and clicks through
// it, the foreground, the pointer's shape, the window at a point (with and
// without a window manager), and a second copy of the program.
#include "x11_backend_fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>

namespace bk {
namespace {

// The root window's X resources, as xrdb sets them; none for nullptr. The
// display's own connection: the backend under test must see the change come.
class XResources {
 public:
  XResources() : dpy_(XOpenDisplay(nullptr)) {}
  ~XResources() {
    set(nullptr);
    XCloseDisplay(dpy_);
  }
  void set(const char* text) {
    const Window root = DefaultRootWindow(dpy_);
    if (text == nullptr) {
      XDeleteProperty(dpy_, root, XA_RESOURCE_MANAGER);
    } else {
      XChangeProperty(dpy_, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text),
                      static_cast<int>(std::strlen(text)));
    }
    XSync(dpy_, False);
  }

 private:
  Display* dpy_;
};

TEST(X11Backend, DpiFromXftDpiOfTheResourcesOrGdkScale) {
  XResources resources;
  unsetenv("GDK_SCALE");
  const std::pair<const char*, int> cases[] = {
      {nullptr, 96},
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size: 48\nXft.dpi: 120.0\nXft.antialias: 1\n", 120},
      {"Xft.dpi: 143.6\n", 144},
      {"*dpi: 168\n", 168},  // a loose binding matches, as Xft reads it
      {"Xft.dpi: lots\n", 96},
      {"Xft.rgba: rgb\n", 96},
  };
  for (auto [text, dpi] : cases) {
    resources.set(text);
    X11Platform p;
    EXPECT_EQ(p.window_dpi(p.app_window()), dpi) << (text ? text : "(none)");
  }
  // GDK_SCALE, a whole scale, wins where it is set.
  resources.set("Xft.dpi: 120\n");
  for (auto [scale, dpi] : {std::pair{"2", 192}, std::pair{"1", 96}, std::pair{"1.5", 120},
                            std::pair{"0", 120}, std::pair{"", 120}}) {
    setenv("GDK_SCALE", scale, 1);
    X11Platform p;
    EXPECT_EQ(p.window_dpi(p.app_window()), dpi) << "GDK_SCALE=" << scale;
  }
  unsetenv("GDK_SCALE");
}

TEST(X11Backend, ANewXftDpiReachesEveryWindowAndAPictureResizesItsWindow) {
  XResources resources;
  unsetenv("GDK_SCALE");
  resources.set("Xft.dpi: 96\n");
  X11Platform p;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("Scaled", 100, 120, 40, 20), rgb(200, 0, 0));
  EXPECT_EQ(p.window_dpi(w), 96);
  resources.set("Xft.dpi: 192\n");
  ASSERT_TRUE(host.run_until(p, [&] { return !host.dpis.empty(); }));
  EXPECT_EQ(host.dpis[0], (std::pair<WindowId, int>{w, 192}));
  EXPECT_EQ(p.window_dpi(w), 192);
  // The core answers with a picture twice the size: the window takes it,
  // its top-left corner in place.
  p.present(w, Bitmap(80, 40, opaque(rgb(0, 0, 200))));
  ASSERT_TRUE(host.run_until(p, [&] { return p.read_pixel(175, 155) == rgb(0, 0, 200); }));
  Rect r;
  ASSERT_TRUE(p.window_rect(w, r));
  EXPECT_EQ(r, (Rect{100, 120, 180, 160}));
  // A change that leaves the DPI as it is tells nobody: the next one, which
  // comes after it, is the first to be told.
  host.dpis.clear();
  resources.set("Xft.dpi: 192\nXft.hinting: 1\n");
  resources.set("Xft.dpi: 144\n");
  ASSERT_TRUE(host.run_until(p, [&] { return !host.dpis.empty(); }));
  EXPECT_EQ(host.dpis[0].second, 144);
}

TEST(X11Backend, ColourKeyShowsAndPassesClicksToWhatLiesBelow) {
  X11Platform p;
  RecordingHost host;
  const WindowId below = shown(p, host, desc("Below", 200, 200, 120, 60), rgb(0, 160, 0));
  const WindowId strip = keyed_strip(p, desc("Strip", 210, 210, 100, 40), 10, rgb(0, 0, 200));
  p.show_window(strip, true);
  ASSERT_TRUE(host.run_until(p, [&] { return p.read_pixel(215, 220) == rgb(0, 0, 200); }));
  EXPECT_EQ(p.read_pixel(260, 220), rgb(0, 160, 0));

  // The key colour moves: the pixel it uncovers shows what lies below at once.
  Bitmap moved(100, 40, opaque(kMaroon));
  fill_rect(moved, 10, 0, 10, 40, opaque(rgb(0, 0, 200)));
  p.present(strip, moved);
  EXPECT_EQ(p.read_pixel(215, 220), rgb(0, 160, 0));
  EXPECT_EQ(p.read_pixel(225, 220), rgb(0, 0, 200));

  // Clicks on the key colour reach the window below; on the picture, the strip.
  auto click = [](int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  };
  click(270, 225);
  ASSERT_TRUE(host.run_until(p, [&] { return host.mouse.size() >= 2; }));
  EXPECT_EQ(host.mouse[0].w, below);
  EXPECT_EQ(host.mouse[0].at, (Point{70, 25}));
  EXPECT_TRUE(host.mouse[0].down);
  host.mouse.clear();
  click(225, 225);
  ASSERT_TRUE(host.run_until(p, [&] { return host.mouse.size() >= 2; }));
  EXPECT_EQ(host.mouse[0].w, strip);
  EXPECT_EQ(host.mouse[0].b, MouseButton::Left);
  EXPECT_EQ(host.mouse[0].at, (Point{15, 15}));
  EXPECT_FALSE(host.mouse[1].down);
}

TEST(X11Backend, ForegroundWindowRectAndClassThroughTheManagersFrame) {
  X11Platform p;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("TFormTest", 300, 260, 150, 50), rgb(1, 2, 3));
  p.activate_window(w);
  ASSERT_TRUE(host.run_until(p, [&] { return p.foreground_window() == w; }));
  Rect r;
  ASSERT_TRUE(p.window_rect(w, r));
  EXPECT_EQ(r, (Rect{300, 260, 450, 310}));
  EXPECT_EQ(p.class_name(w), "TFormTest");
  EXPECT_EQ(p.class_name(0), "");
  EXPECT_FALSE(p.window_rect(0, r));
}

// The pointer's picture as the server shows it.
std::vector<unsigned long> cursor_image(Display* dpy) {
  XSync(dpy, False);
  XFixesCursorImage* c = XFixesGetCursorImage(dpy);
  if (c == nullptr) return {};
  std::vector<unsigned long> image{c->width, c->height, c->xhot, c->yhot};
  image.insert(image.end(), c->pixels, c->pixels + std::size_t{c->width} * c->height);
  XFree(c);
  return image;
}

TEST(X11Backend, AWindowsHandCursorShowsWhileThePointerIsOverIt) {
  X11Platform p;
  RecordingHost host;
  Display* probe = XOpenDisplay(nullptr);
  const WindowId w = shown(p, host, desc("CursorTest", 400, 300, 60, 40), rgb(5, 5, 5));
  move_pointer(probe, 430, 320);
  const auto arrow = cursor_image(probe);
  ASSERT_FALSE(arrow.empty());
  p.set_cursor(w, Cursor::Hand);
  ASSERT_TRUE(host.run_until(p, [&] { return cursor_image(probe) != arrow; }))
      << "shown at once, the pointer resting over the window";
  const auto hand = cursor_image(probe);
  move_pointer(probe, 200, 200);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == arrow; }))
      << "only over the window";
  move_pointer(probe, 420, 310);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == hand; }));
  p.set_cursor(w, Cursor::Arrow);
  EXPECT_TRUE(host.run_until(p, [&] { return cursor_image(probe) == arrow; }));
  XCloseDisplay(probe);
}

// A game and an editor raised over part of it, each a program of its own, and
// our topmost strip over the game.
struct GameEditorAndStrip {
  static WindowDesc strip() {
    WindowDesc d = desc("Strip", 220, 220, 60, 20);
    d.topmost = true;
    return d;
  }
  X11Platform p;
  X11Platform game;
  X11Platform editor;
  RecordingHost host;
  RecordingHost other_host;
  WindowId g = shown(game, other_host, desc("Game", 200, 200, 300, 200), rgb(0, 90, 0));
  WindowId e = shown(editor, other_host, desc("Editor", 400, 250, 200, 100), rgb(90, 0, 0));
  WindowId ours = shown(p, host, strip(), rgb(0, 0, 90));
};

TEST(X11Backend, WindowAtAPointIsTheTopmostOtherProgramsWithTheForegroundsId) {
  GameEditorAndStrip s;
  X11Platform& p = s.p;
  RecordingHost& host = s.host;
  const WindowId g = s.g;
  const WindowId e = s.e;
  const WindowId ours = s.ours;
  EXPECT_EQ(p.other_window_at(230, 230), g) << "our strip lies above, the game below it";
  EXPECT_EQ(p.other_window_at(450, 300), e) << "the editor, raised last, covers the game";
  EXPECT_EQ(p.other_window_at(300, 350), g);
  EXPECT_EQ(p.other_window_at(50, 50), 0u) << "the bare desktop";
  EXPECT_EQ(s.game.other_window_at(230, 230), ours)
      << "to the game, our strip is another program's";

  // The foreground changes come as events, with the same ids. The manager
  // focused each window as it was mapped, the strip last; only once that has
  // come through can a foreground of g be told from g's own first focus.
  p.activate_window(ours);
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.foreground.empty() && host.foreground.back() == ours; }));
  EXPECT_EQ(p.foreground_window(), ours);
  s.game.activate_window(g);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == g; }));
  EXPECT_EQ(p.foreground_window(), g);
  s.editor.activate_window(e);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == e; }));
  EXPECT_EQ(p.foreground_window(), e);
  Rect r;
  EXPECT_TRUE(p.window_rect(g, r));
  s.game.destroy_window(g);
  s.other_host.settle(s.game);
  EXPECT_TRUE(host.run_until(p, [&] { return !p.window_rect(g, r); })) << "a closed window is gone";
  EXPECT_EQ(p.other_window_at(230, 230), 0u);
}

TEST(X11Backend, ASecondCopyAsksTheFirstToComeForward) {
  X11Platform first;
  X11Platform second;
  RecordingHost host;
  EXPECT_TRUE(first.claim_single_instance());
  EXPECT_FALSE(second.claim_single_instance());
  ASSERT_TRUE(host.run_until(first, [&] { return host.second_instances == 1; }));
}

// Without a window manager (run by with_bare_display.sh): the stacking comes
// from the root's children, the foreground from focus events.
TEST(X11Bare, WindowAtAPointAndTheForegroundFromFocusEvents) {
  GameEditorAndStrip s;
  EXPECT_EQ(s.p.other_window_at(230, 230), s.g);
  EXPECT_EQ(s.p.other_window_at(450, 300), s.e);
  EXPECT_EQ(s.p.other_window_at(50, 50), 0u);

  s.game.activate_window(s.g);
  ASSERT_TRUE(s.host.run_until(
      s.p, [&] { return !s.host.foreground.empty() && s.host.foreground.back() == s.g; }));
  EXPECT_EQ(s.p.foreground_window(), s.g);
  s.editor.activate_window(s.e);
  ASSERT_TRUE(s.host.run_until(s.p, [&] { return s.host.foreground.back() == s.e; }));
  // A window that comes later is followed too.
  X11Platform late;
  RecordingHost late_host;
  const WindowId l = shown(late, late_host, desc("Late", 700, 600, 100, 100), rgb(9, 9, 9));
  s.host.settle(s.p);  // its creation seen: the window is watched
  late.activate_window(l);
  ASSERT_TRUE(s.host.run_until(s.p, [&] { return s.host.foreground.back() == l; }));
  EXPECT_EQ(s.p.other_window_at(750, 650), l);
}

}  // namespace
}  // namespace bk
