// High-DPI screens: the panel, notice and info window at twice the pixels,
// drawn from the 2x pictures; the pointer mapped back to their 1x geometry;
// the bar strips 1:1 with the screen whatever its DPI.
#include <gtest/gtest.h>

#include "resources/picture_list.h"
#include "support/harness.h"

namespace bk::test {
namespace {

constexpr int kHighDpi = 192;

Options high_dpi() {
  Options o;
  o.dpi = kHighDpi;
  return o;
}

const Bitmap& frame_of(const Harness& h, const Form& f) {
  return h.desk.window(f.handle())->frame;
}

// Every pixel of a picture's rectangle at 2x is that 2x picture blended over
// the 2x background (which starts at 1x x `under_left`), nothing shifted or
// magnified.
void expect_drawn_at_2x(Harness& h, const Picture& c, const char* art,
                        const char* under_art = "fon", int under_left = 0) {
  Resources& res = h.p.app.resources();
  const Bitmap& under = res.picture(under_art, 2);
  const Bitmap& pic = res.picture(art, 2);
  ASSERT_EQ(pic.width, c.width() * 2) << art;
  ASSERT_EQ(pic.height, c.height() * 2) << art;
  const Bitmap& frame = frame_of(h, c.form());
  const Point o = c.origin();
  int wrong = 0;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const int fx = o.x * 2 + x;
      const int fy = o.y * 2 + y;
      const Argb below = under.at(fx - under_left * 2, fy);
      if (frame.at(fx, fy) != blend_over(below, pic.at(x, y))) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << art << " at " << o.x << "," << o.y;
}

class HighDpi : public ::testing::Test {
 protected:
  void SetUp() override { h.skip_logo(); }
  Harness h{high_dpi()};
  TForm4& p = h.panel();
};

TEST(ScaleForDpi, NearestPictureSetTheSmallerWhenHalfway) {
  const std::pair<int, int> cases[] = {
      {0, 1},   {72, 1},  {96, 1},  {120, 1},  // 125 %
      {144, 1},                                // 150 %: halfway, the 1x set
      {145, 2}, {168, 2},                      // 175 %
      {192, 2}, {240, 2}, {288, 2}, {384, 2},  // no larger set than 2x
  };
  for (auto [dpi, scale] : cases) EXPECT_EQ(scale_for_dpi(dpi), scale) << dpi;
}

TEST_F(HighDpi, ThePanelIsTwiceAsLargeWithItsControlsAt1xGeometry) {
  EXPECT_EQ(p.scale(), 2);
  EXPECT_EQ(p.width(), 202);
  EXPECT_EQ(p.height(), 84);
  const auto* w = h.desk.window(p.handle());
  EXPECT_EQ(w->frame.width, 404);
  EXPECT_EQ(w->frame.height, 168);
  Rect r;
  ASSERT_TRUE(h.desk.window_rect(p.handle(), r));
  EXPECT_EQ(r, (Rect{(1920 - 404) / 2, (1080 - 168) / 2, (1920 + 404) / 2, (1080 + 168) / 2}))
      << "centred at its shown size";
  EXPECT_EQ(p.cp_no_ch.left(), 7);
  EXPECT_EQ(p.cp_no_ch.width(), 18);
}

TEST_F(HighDpi, CompositionPlacesThe2xPicturesAtDoubledPositions) {
  const Bitmap& frame = frame_of(h, p);
  const std::pair<const Picture*, const char*> pictures[] = {
      {&p.cp_no_ch, "switch_off"}, {&p.cp300, "cp300"},  {&p.hp300, "hp300"},
      {&p.mp1000, "mp1000"},       {&p.Image7, "close"}, {&p.Image9, "hide_bars"},
  };
  for (auto [c, art] : pictures) expect_drawn_at_2x(h, *c, art);
  // The 2x background fills the window, its bottom rows cut off as at 1x.
  const Bitmap& fon = h.p.app.resources().picture("fon", 2);
  EXPECT_EQ(frame.at(300, 4), fon.at(300, 4));
  EXPECT_EQ(frame.at(403, 167), fon.at(403, 167));
}

TEST_F(HighDpi, SwatchesAreScaledColourRectangles) {
  p.sLabel1.set_color(rgb(1, 2, 3));
  h.p.app.flush();
  const Bitmap& frame = frame_of(h, p);
  const auto colour = [&](int x, int y) { return color_of_argb(frame.at(x, y)); };
  // 15 x 9 at (109, 16): 30 x 18 at (218, 32).
  EXPECT_EQ(colour(218, 32), rgb(1, 2, 3));
  EXPECT_EQ(colour(247, 49), rgb(1, 2, 3));
  EXPECT_NE(colour(217, 32), rgb(1, 2, 3));
  EXPECT_NE(colour(248, 49), rgb(1, 2, 3));
  EXPECT_NE(colour(218, 50), rgb(1, 2, 3));
}

TEST_F(HighDpi, ClicksLandOnThePictureUnderThePointer) {
  // The CP switch covers 1x x 7..24: screen pixels 14..49 of the window.
  const Point switch_centre = h.centre_of(p.cp_no_ch);
  h.desk.click(p.left() + 50, switch_centre.y);
  EXPECT_FALSE(p.cp_ch.visible()) << "one screen pixel right of the switch";
  h.desk.click(p.left() + 49, switch_centre.y);
  EXPECT_TRUE(p.cp_ch.visible()) << "its last screen pixel column";
  EXPECT_TRUE(h.p.Form1->visible()) << "the CP strip appears";

  // The period selector cycles.
  h.click(p.hp300);
  EXPECT_FALSE(p.hp300.visible());
  EXPECT_TRUE(p.hp1000.visible());
  EXPECT_EQ(p.F11.interval(), 1000);

  // Hover, then the highlighted copy opens the info window, itself at 2x.
  h.hover(p.Image1);
  EXPECT_TRUE(p.Image2.visible());
  h.hover(p.Image5);
  EXPECT_FALSE(p.Image2.visible());
  EXPECT_TRUE(p.Image6.visible());
  h.hover(p.Image1);
  h.click(p.Image2);
  TForm5& info = *h.p.Form5;
  ASSERT_TRUE(info.visible());
  EXPECT_EQ(frame_of(h, info).width, 787 * 2);
  EXPECT_EQ(frame_of(h, info).height, 494 * 2);
  EXPECT_EQ(info.left(), (1920 - 787 * 2) / 2);
  expect_drawn_at_2x(h, info.Image2, "close", "sheet", -24);
  h.click(info.Image4);
  ASSERT_EQ(h.desk.urls().size(), 1u);
  h.click(info.Image2);
  EXPECT_FALSE(info.visible());
  EXPECT_TRUE(p.visible());
}

TEST_F(HighDpi, DraggingThePanelMovesItWithThePointerInScreenPixels) {
  const Point start{p.left(), p.top()};
  h.desk.mouse_move(p.left() + 120, p.top() + 8);  // the background's top band
  h.desk.mouse_down();
  h.desk.mouse_move(p.left() + 160, p.top() + 48);
  h.desk.mouse_up();
  EXPECT_EQ(p.left(), start.x + 40);
  EXPECT_EQ(p.top(), start.y + 40);
  // Not from a picture on it.
  const Point sel = h.centre_of(p.cp300);
  h.desk.mouse_move(sel.x, sel.y);
  h.desk.mouse_down();
  h.desk.mouse_move(sel.x + 30, sel.y + 30);
  h.desk.mouse_up();
  EXPECT_EQ(p.left(), start.x + 40);
}

TEST_F(HighDpi, TheNoticeIsShownAt2xCentred) {
  TForm6& n = *h.p.Form6;
  n.flash(n.Image1);
  h.p.app.flush();
  EXPECT_EQ(frame_of(h, n).width, 324);
  EXPECT_EQ(frame_of(h, n).height, 120);
  EXPECT_EQ(n.left(), (1920 - 324) / 2);
  const Bitmap& saved = h.p.app.resources().picture("notice_saved", 2);
  EXPECT_EQ(frame_of(h, n).pixels, saved.pixels);
}

// The strips stay 1:1 with the screen: same windows, same sample points, the
// marker moving one screen pixel a notch, as on an ordinary screen.
TEST_F(HighDpi, TheStripsStayAt1x) {
  Harness plain;
  plain.skip_logo();
  for (int i = 0; i < 3; ++i) {
    BarWindow& bar = h.p.monitor->channel(i).bar;
    BarWindow& bar1 = plain.p.monitor->channel(i).bar;
    EXPECT_EQ(bar.scale(), 1);
    bar.set_position(300, 200 + 40 * i);
    bar1.set_position(300, 200 + 40 * i);
    bar.show();
    bar1.show();
    h.p.app.flush();
    plain.p.app.flush();
    EXPECT_EQ(frame_of(h, bar).pixels, frame_of(plain, bar1).pixels) << i;
    EXPECT_EQ(bar.sample_point(), bar1.sample_point()) << i;
  }
  BarWindow& hp = h.p.monitor->channel(1).bar;
  const int marker = hp.Image2.left();
  h.desk.mouse_move(hp.left() + 204, hp.top() + 11);
  h.desk.wheel(kWheelDelta);
  EXPECT_EQ(hp.Image2.left(), marker + 1);
  EXPECT_EQ(hp.sample_point().x, hp.left() + marker + 1 + 7);
}

TEST_F(HighDpi, TheCpMarkerDragIsIn1xScreenPixels) {
  TForm1& cp = *h.p.Form1;
  cp.set_position(400, 300);
  cp.show();
  h.p.app.flush();
  const int marker = cp.Image2.left();
  // The marker's black line: marker column 6, rows 1..8.
  const Point at{cp.left() + marker + 6, cp.top() + 7 + 4};
  h.desk.mouse_move(at.x, at.y);
  h.desk.mouse_down();
  h.desk.mouse_move(at.x - 10, at.y);
  h.desk.mouse_up();
  EXPECT_EQ(cp.Image2.left(), marker - 10);
}

TEST_F(HighDpi, AHighDpiDesktopUnpacksNo1xPictureOfTheScaledSets) {
  h.hover(p.Image1);
  h.click(p.Image2);
  h.p.Form6->flash(h.p.Form6->Image2);
  h.p.app.flush();
  for (const PictureSpec& s : kPictures) {
    if (s.scaled) {
      EXPECT_FALSE(h.p.app.resources().loaded(s.name, 1)) << s.name;
    }
  }
  EXPECT_TRUE(h.p.app.resources().loaded("sheet", 2));
}

TEST(DpiChange, FormsFollowTheScreenAndKeepTheirTopLeft) {
  Harness h;
  h.skip_logo();
  TForm4& p = h.panel();
  p.set_position(500, 400);
  BarWindow& hp = h.p.monitor->channel(1).bar;
  hp.set_position(100, 100);
  hp.show();
  h.p.app.flush();
  const std::vector<Argb> strip = frame_of(h, hp).pixels;

  h.desk.set_dpi(kHighDpi);
  EXPECT_EQ(p.scale(), 2);
  EXPECT_EQ(frame_of(h, p).width, 404) << "shown at once";
  EXPECT_EQ(p.left(), 500);
  EXPECT_EQ(p.top(), 400);
  EXPECT_EQ(frame_of(h, hp).pixels, strip);
  h.click(p.cp_no_ch);
  EXPECT_TRUE(p.cp_ch.visible());

  // The info window was hidden meanwhile: it opens at the new scale.
  h.hover(p.Image1);
  h.click(p.Image2);
  EXPECT_EQ(frame_of(h, *h.p.Form5).width, 787 * 2);
  h.click(h.p.Form5->Image2);

  // 150 %: no 1.5x set; the 1x one.
  h.desk.set_dpi(144);
  EXPECT_EQ(p.scale(), 1);
  EXPECT_EQ(frame_of(h, p).width, 202);
  EXPECT_EQ(frame_of(h, p).pixels, p.compose().pixels);
  h.click(p.cp_ch);
  EXPECT_FALSE(p.cp_ch.visible());
}

TEST(DpiChange, OneWindowMovedOntoADenserMonitor) {
  Harness h;
  h.skip_logo();
  TForm4& p = h.panel();
  h.desk.set_window_dpi(p.handle(), kHighDpi);
  EXPECT_EQ(p.scale(), 2);
  EXPECT_EQ(h.p.Form6->scale(), 1);
  EXPECT_EQ(h.p.Form5->scale(), 1);
  h.click(p.mp1000);
  EXPECT_TRUE(p.mp2000.visible());
}

// The help on a screen too small for it at 2x (200 % on 1280x1024) is shown
// at 1x, wholly on the screen, and closes by its close picture, Esc and Alt+F4,
// each bringing the panel forward; Esc toggles nothing while it does.
TEST(HelpOnTheScreen, FitsTheWorkAreaAndClosesEveryWay) {
  struct Case {
    const char* what;
    Rect screen;
    const char* toggle_keys;  // config.ini; empty: Tab and Esc
    int scale;
  };
  const Case cases[] = {
      {"1920x1080 fits 2x", {0, 0, 1920, 1080}, "", 2},
      {"1280x1024 does not", {0, 0, 1280, 1024}, "", 1},
      {"1280x1024, Esc no toggle key",
       {0, 0, 1280, 1024},
       "[key activation]\nbutton_1=112\nbutton_2=113\n",
       1},
      {"a second monitor on the left", {1280, 0, 2560, 1024}, "", 1},
  };
  enum class Way { ClosePicture, Esc, AltF4 };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options o = high_dpi();
    o.start = false;
    o.config = c.toggle_keys;
    Harness h(o);
    h.desk.set_monitors({c.screen}, 0);
    h.start();
    h.skip_logo();
    TForm4& p = h.panel();
    TForm5& info = *h.p.Form5;
    for (Way way : {Way::ClosePicture, Way::Esc, Way::AltF4}) {
      h.hover(p.Image1);
      h.click(p.Image2);
      ASSERT_TRUE(info.visible());
      EXPECT_EQ(info.scale(), c.scale);
      const SimDesktop::Window& w = *h.desk.window(info.handle());
      EXPECT_EQ(w.desc.width, 787 * c.scale);
      EXPECT_GE(w.left, c.screen.left);
      EXPECT_GE(w.top, c.screen.top);
      EXPECT_LE(w.left + w.desc.width, c.screen.right);
      EXPECT_LE(w.top + w.desc.height, c.screen.bottom);
      EXPECT_EQ(h.desk.foreground(), info.handle());
      const std::size_t sounds = h.desk.sounds().size();
      switch (way) {
        case Way::ClosePicture: {
          const Point x = h.centre_of(info.Image2);
          EXPECT_EQ(h.desk.window_at(x.x, x.y), info.handle());
          h.click(info.Image2);
          break;
        }
        case Way::Esc:
          h.desk.press_key(kVkEscape);
          break;
        case Way::AltF4:
          h.app.on_close_request(info.handle());
          break;
      }
      EXPECT_FALSE(info.visible()) << static_cast<int>(way);
      EXPECT_TRUE(p.visible());
      EXPECT_EQ(h.desk.foreground(), p.handle()) << "the panel comes forward";
      EXPECT_TRUE(p.Image3.visible()) << "monitoring stays paused";
      EXPECT_EQ(h.desk.sounds().size(), sounds);
      h.desk.advance(400);
    }
    // With the panel in front, Esc toggles as before.
    h.desk.press_key(c.toggle_keys[0] ? 112u : static_cast<unsigned>(kVkEscape));
    EXPECT_TRUE(p.Image4.visible());
  }
}

}  // namespace
}  // namespace bk::test
