// The X11 backend's pixel reads, one point and several; and under rootless
// XWayland (with_weston.sh), where the root has no pixels, reads of the window
// under each point and windows that take no focus.
#include "x11_backend_fixture.h"

namespace bk {
namespace {

TEST(X11Backend, PixelsReadInColorrefOrderAndInvalidOffTheScreen) {
  X11Platform p;
  RecordingHost host;
  const Rect desk = p.desktop_rect();
  EXPECT_EQ(p.read_pixel(-1, 10), CLR_INVALID);
  EXPECT_EQ(p.read_pixel(10, desk.bottom), CLR_INVALID);
  EXPECT_EQ(p.read_pixel(desk.right, 0), CLR_INVALID);
  shown(p, host, desc("Swatch", 100, 100, 40, 30), rgb(10, 20, 30));
  EXPECT_EQ(p.read_pixel(120, 110), 0x1E140Au);
}

TEST(X11Backend, SeveralPointsInOneCallWithPointsOffTheDesktop) {
  X11Platform p;
  RecordingHost host;
  const Rect desk = p.desktop_rect();
  shown(p, host, desc("SwatchA", 100, 100, 40, 30), rgb(10, 20, 30));
  shown(p, host, desc("SwatchB", 140, 100, 40, 30), rgb(200, 100, 50));
  shown(p, host, desc("SwatchC", 700, 600, 40, 30), rgb(0, 250, 1));
  struct Case {
    const char* what;
    std::vector<Point> points;
    std::vector<Color> want;
  };
  const std::vector<Case> cases = {
      {"apart, each on its own, with points off every edge",
       {{110, 110},
        {-1, 110},
        {160, 120},
        {desk.right, 0},
        {710, 610},
        {0, desk.bottom},
        {110, 110}},
       {rgb(10, 20, 30), CLR_INVALID, rgb(200, 100, 50), CLR_INVALID, rgb(0, 250, 1), CLR_INVALID,
        rgb(10, 20, 30)}},
      {"close together, in one rectangle to its corners",
       {{179, 129}, {100, 100}, {139, 100}, {140, 129}},
       {rgb(200, 100, 50), rgb(10, 20, 30), rgb(10, 20, 30), rgb(200, 100, 50)}},
      {"only points off the desktop", {{-5, -5}, {desk.right + 3, 10}}, {CLR_INVALID, CLR_INVALID}},
      {"one point", {{715, 615}}, {rgb(0, 250, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Color> out(c.points.size(), 12345u);
    p.read_pixels(c.points, out);
    EXPECT_EQ(out, c.want);
  }
  p.read_pixels({}, {});  // nothing to read: no request, no harm
}

// --- Rootless XWayland (run by with_weston.sh): the root has no pixels, so
// a point is read from the window of another program under it. Elsewhere
// these tests have nothing to test and skip.

bool rootless(X11Platform& p) {
  return p.unreadable_screen_cause() != Cause::Unknown;
}

// Runs both loops (the game's too, so it paints) until `done` holds or the
// deadline (`limit_ms`, scaled) passes.
bool settle(X11Platform& p, RecordingHost& host, X11Platform& game, RecordingHost& game_host,
            const std::function<bool()>& done, std::int64_t limit_ms = 10000) {
  for (std::int64_t waited = 0; waited < deadline_ms(limit_ms); waited += 40) {
    if (done()) return true;
    game_host.run_until(game, done, 20);
    host.run_until(p, done, 20);
  }
  return done();
}

TEST(X11Rootless, ReadsTheWindowOfAnotherProgramUnderEachPoint) {
  X11Platform p;
  if (!rootless(p)) GTEST_SKIP() << "the root can be read here";
  X11Platform game;  // another connection: another program's window
  RecordingHost host;
  RecordingHost game_host;
  constexpr Color kTop = rgb(40, 80, 120);
  constexpr Color kBottom = rgb(120, 80, 40);
  const WindowId g = game.create_window(desc("Game", 200, 200, 200, 100));
  Bitmap picture(200, 100, opaque(kTop));
  fill_rect(picture, 0, 50, 200, 50, opaque(kBottom));
  game.present(g, picture);
  game.show_window(g, true);
  // The compositor's manager puts a window where it first asked to be, in
  // its own time.
  Rect at;
  ASSERT_TRUE(settle(p, host, game, game_host,
                     [&] {
                       return game.window_rect(g, at) && at == Rect{200, 200, 400, 300} &&
                              p.read_pixel(at.left + 10, at.top + 10) == kTop;
                     }))
      << "the game window never read at 200,200: " << at.left << "," << at.top;
  const Rect desk = p.desktop_rect();

  // One call: both halves, close together and apart, a point where no X
  // window is and one off the desktop.
  const std::vector<Point> points = {{at.left + 5, at.top + 5},
                                     {desk.right - 3, desk.bottom - 3},
                                     {at.left + 190, at.top + 90},
                                     {-4, at.top},
                                     {at.left + 6, at.top + 60}};
  std::vector<Color> out(points.size());
  p.read_pixels(points, out);
  EXPECT_EQ(out, (std::vector<Color>{kTop, CLR_INVALID, kBottom, CLR_INVALID, kBottom}));

  // Our own see-through window over the game is never read: its picture
  // shows only to the user.
  WindowDesc strip = desc("Strip", at.left, at.top + 20, 100, 20);
  strip.no_activate = true;
  const WindowId s = keyed_strip(p, strip, 50, rgb(0, 0, 255));
  // It places itself: mapped at once, with no manager in between.
  p.show_window(s, true);
  EXPECT_EQ(p.read_pixel(at.left + 10, at.top + 30), kTop);

  // The game goes away and comes back in another colour: the reads follow.
  game.show_window(g, false);
  EXPECT_TRUE(settle(p, host, game, game_host,
                     [&] { return p.read_pixel(at.left + 10, at.top + 10) == CLR_INVALID; }));
  game.destroy_window(g);
  const WindowId again = game.create_window(desc("Game", at.left, at.top, 200, 100));
  game.present(again, Bitmap(200, 100, opaque(rgb(7, 200, 9))));
  game.show_window(again, true);
  EXPECT_TRUE(settle(p, host, game, game_host, [&] {
    Rect r;
    return game.window_rect(again, r) && r == at &&
           p.read_pixel(r.left + 10, r.top + 10) == rgb(7, 200, 9);
  }));
}

TEST(X11Rootless, WindowsThatTakeNoFocusPlaceThemselvesAndLeaveItWithTheGame) {
  X11Platform p;
  if (!rootless(p)) GTEST_SKIP() << "the root can be read here";
  X11Platform game;
  RecordingHost host;
  RecordingHost game_host;
  // The foreground window's rectangle: the window as the user sees it, not
  // the compositor's frame with room for shadows around it. A new window
  // gets the focus; the manager places it in its own time.
  const WindowId g = game.create_window(desc("Game", 150, 120, 200, 100));
  game.present(g, Bitmap(200, 100, opaque(rgb(1, 2, 3))));
  game.show_window(g, true);
  Rect r;
  ASSERT_TRUE(settle(
      p, host, game, game_host,
      [&] {
        return p.foreground_window() == g && p.window_rect(g, r) && r == Rect{150, 120, 350, 220};
      }))
      << r.left << "," << r.top << " " << r.width() << "x" << r.height();

  // The manager moves no window on request and gives every window it maps
  // the focus, which it does not give back; ours move anyway and leave the
  // focus with the game, shown and hidden again.
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "a see-through strip" : "a notice");
    WindowDesc d = desc("Strip", 300, 320, 120, 24);
    d.color_key = key;
    d.alpha = key ? 255 : 215;
    d.topmost = true;
    d.no_activate = true;
    const WindowId s = p.create_window(d);
    p.present(s, Bitmap(120, 24, opaque(rgb(0, 0, 255))));
    p.move_window(s, 330, 340);
    p.show_window(s, true);
    EXPECT_TRUE(settle(p, host, game, game_host,
                       [&] {
                         return p.window_rect(s, r) && r == Rect{330, 340, 450, 364};
                       }))
        << r.left << "," << r.top;
    p.move_window(s, 360, 300);
    EXPECT_TRUE(settle(p, host, game, game_host,
                       [&] {
                         return p.window_rect(s, r) && r == Rect{360, 300, 480, 324};
                       }))
        << r.left << "," << r.top;
    EXPECT_EQ(p.foreground_window(), g);
    p.show_window(s, false);
    EXPECT_FALSE(host.run_until(
        p, [&] { return p.foreground_window() != g; }, 300))
        << "the focus went away with the window";
    p.destroy_window(s);
  }
}

}  // namespace
}  // namespace bk
