// Bar windows: moving them, the threshold markers, and the captures they trigger.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace bk::test {
namespace {

// Fills the desktop under the bar windows, so any capture that is not given its own pixel reads
// this colour; the press test expects it in cp_kod1.
constexpr Color kGameBar = rgb(200, 30, 40);

class BarWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    h.skip_logo();
    // The game's bar under where the bar windows land: full everywhere.
    h.desk.fill_desktop(0, 0, 1920, 1080, kGameBar);
  }
  // Switches a channel on, which puts its window 30 px above the panel.
  BarWindow& on(int channel) {
    Channel& c = h.p.monitor->channel(channel);
    h.click(c.off);
    return c.bar;
  }
  // A point on the window's tag box, which takes the mouse.
  Point tag(const BarWindow& w) const { return {w.left() + 200, w.top() + 10}; }

  Harness h;
};

TEST_F(BarWindows, SamplePointSeesTheGamePixelThroughTheStrip) {
  BarWindow& hp = on(kHP);
  const Point s = hp.sample_point();
  // With the HP marker at its starting left of 80, the sample point is 87 px in from the window's
  // left, on row 10.
  EXPECT_EQ(s.x, hp.left() + 80 + 7);
  EXPECT_EQ(s.y, hp.top() + 10);
  h.desk.fill_desktop(s.x, s.y, 1, 1, rgb(1, 2, 3));
  hp.capture_reference();
  // The capture shows the colour as its decimal value, the same text std::to_string gives.
  EXPECT_EQ(h.panel().hp_kod1.caption(), std::to_string(rgb(1, 2, 3)));
  // The strip's own opaque pixels are not what is read.
  EXPECT_EQ(h.desk.screen_pixel(hp.left() + 200, hp.top() + 10) == rgb(1, 2, 3), false);
}

TEST_F(BarWindows, WheelStepsMoveTheMarkerWithinBoundsAndAlwaysRecapture) {
  struct Case {
    int start;
    int delta;
    int events;
    int expected;
  };
  // Each case is start, delta, events, expected. Negative deltas move the marker left. Bounds hold
  // at 20 and 170, yet a marker outside them still moves inward: 10 goes up to 11 and 200 down to
  // 199. {80, -40, 3} adds up to one notch of -120, so the marker goes to 79; six such events make
  // two notches, 78.
  const Case cases[] = {
      {80, -120, 1, 79},  {80, 120, 1, 81}, {80, -240, 1, 78},  {20, -120, 1, 20},
      {170, 120, 1, 170}, {80, -40, 2, 80}, {80, -40, 3, 79},   {80, -40, 6, 78},
      {10, -120, 1, 10},  {10, 120, 1, 11}, {200, 120, 1, 200}, {200, -120, 1, 199},
  };
  BarWindow& hp = on(kHP);
  for (const Case& c : cases) {
    hp.Image2.set_left(c.start);
    h.panel().hp_kod1.set_caption("stale");
    const Point t = tag(hp);
    h.desk.mouse_move(t.x, t.y);
    for (int i = 0; i < c.events; ++i) h.desk.wheel(c.delta);
    EXPECT_EQ(hp.Image2.left(), c.expected) << c.start << " " << c.delta << " x" << c.events;
    // A marker that does not move still re-captures. Two -40 events make only -80, so the caption
    // stays "stale".
    const bool stepped = std::abs(c.delta * c.events) >= 120;
    EXPECT_EQ(h.panel().hp_kod1.caption() != "stale", stepped)
        << "a full notch re-captures even at a bound";
    // Drain the accumulator between cases.
    const int rest = (c.delta * c.events) % 120;
    if (rest != 0) h.desk.wheel(-rest);
  }
}

TEST_F(BarWindows, OnlyTheCpWindowsWheelDownBringsThePanelBack) {
  BarWindow& cp = on(kCP);
  BarWindow& hp = on(kHP);
  hp.set_left(100);  // apart, so each can be reached
  hp.set_top(100);
  h.panel().hide();
  Point t = tag(hp);
  h.desk.mouse_move(t.x, t.y);
  // A wheel-down over HP, and a wheel-up over CP, both leave the hidden panel hidden.
  h.desk.wheel(-120);
  EXPECT_FALSE(h.panel().visible());
  t = tag(cp);
  h.desk.mouse_move(t.x, t.y);
  h.desk.wheel(120);
  EXPECT_FALSE(h.panel().visible());
  h.desk.wheel(-120);
  EXPECT_TRUE(h.panel().visible());
}

TEST_F(BarWindows, PressOnTheStripMovesTheWindowReleaseCapturesOnlyOnCp) {
  BarWindow& cp = on(kCP);
  BarWindow& hp = on(kHP);
  hp.set_left(100);
  hp.set_top(100);
  const Point start{cp.left(), cp.top()};
  Point t = tag(cp);
  h.desk.mouse_move(t.x, t.y);
  h.desk.mouse_down();
  // "cp_kod1" is the label's untouched caption: no capture has written to it.
  EXPECT_EQ(h.panel().cp_kod1.caption(), "cp_kod1") << "no capture on the press";
  h.desk.mouse_move(t.x + 50, t.y - 20);
  h.desk.mouse_up();
  EXPECT_EQ(cp.left(), start.x + 50);
  EXPECT_EQ(cp.top(), start.y - 20);
  EXPECT_EQ(h.panel().cp_kod1.caption(), std::to_string(kGameBar));

  t = tag(hp);
  h.desk.mouse_move(t.x, t.y);
  h.desk.mouse_down();
  h.desk.mouse_move(t.x + 5, t.y + 5);
  h.desk.mouse_up();
  // HP's window follows the drag just like CP's, but its release leaves the caption as it was.
  EXPECT_EQ(hp.left(), 105);
  EXPECT_EQ(h.panel().hp_kod1.caption(), "hp_kod1");
}

TEST_F(BarWindows, CpMarkerDragStopsAtTheBoundsAndNeverCaptures) {
  // The cast gives access to dragging(), which the BarWindow reference does not offer.
  TForm1& cp = static_cast<TForm1&>(on(kCP));
  // The marker's black line: marker column 6, rows 1..8.
  const Point line{cp.left() + 160 + 6, cp.top() + 7 + 4};
  h.desk.mouse_move(line.x, line.y);
  h.desk.mouse_down();
  EXPECT_TRUE(cp.dragging());
  h.desk.mouse_move(line.x - 30, line.y + 40);  // vertical movement is ignored
  EXPECT_EQ(cp.Image2.left(), 130);
  // A move to -200 would pass the lower bound. The marker clamps to 20 and the drag ends, so the
  // move that follows changes nothing.
  h.desk.mouse_move(line.x - 200, line.y);
  EXPECT_EQ(cp.Image2.left(), 20);
  EXPECT_FALSE(cp.dragging()) << "reaching a bound ends the drag";
  h.desk.mouse_move(line.x - 100, line.y);
  EXPECT_EQ(cp.Image2.left(), 20);
  h.desk.mouse_up();
  EXPECT_EQ(h.panel().cp_kod1.caption(), "cp_kod1");

  // A right press never starts a drag.
  const Point moved{cp.left() + 20 + 6, cp.top() + 10};
  h.desk.mouse_move(moved.x, moved.y);
  h.desk.mouse_down(MouseButton::Right);
  EXPECT_FALSE(cp.dragging());
  h.desk.mouse_move(moved.x + 10, moved.y);
  h.desk.mouse_up(MouseButton::Right);
  EXPECT_EQ(cp.Image2.left(), 20);
}

TEST_F(BarWindows, OutOfRangeCpMarkerSnapsOnAnyPointerMove) {
  TForm1& cp = static_cast<TForm1&>(on(kCP));
  cp.Image2.set_left(10);
  // The flush lets the move to 10 take effect before the pointer moves. Any move at all then snaps
  // the marker back to 20.
  h.p.app.flush();
  h.desk.mouse_move(cp.left() + 10 + 6, cp.top() + 10);
  EXPECT_EQ(cp.Image2.left(), 20);
}

TEST_F(BarWindows, PressOnTheHpMarkerDoesNothing) {
  BarWindow& hp = on(kHP);
  const Point line{hp.left() + 80 + 6, hp.top() + 11};
  ASSERT_EQ(h.desk.window_at(line.x, line.y), hp.handle());
  h.desk.mouse_move(line.x, line.y);
  h.desk.mouse_down();
  h.desk.mouse_move(line.x + 30, line.y + 30);
  h.desk.mouse_up();
  EXPECT_EQ(hp.Image2.left(), 80);
  // HP's window stays lined up with the panel's left edge.
  EXPECT_EQ(hp.left(), h.panel().left());
}

TEST_F(BarWindows, SeeThroughPixelsLetTheMouseThrough) {
  BarWindow& hp = on(kHP);
  // Row 10 at x+100 is see-through, so no window is found there. The dotted line on row 11 takes
  // the mouse.
  EXPECT_EQ(h.desk.window_at(hp.left() + 100, hp.top() + 10), 0u);
  EXPECT_EQ(h.desk.window_at(hp.left() + 100, hp.top() + 11), hp.handle()) << "the dotted line";
}

}  // namespace
}  // namespace bk::test
