// The main panel's own behaviour, the info and notice windows and the tray icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "resources/picture_list.h"
#include "support/harness.h"
#include "ui/links.h"

namespace bk::test {
namespace {

// What a link opens here: the build's address, or the read-me beside the program.
std::string opened_for(const Harness& h, links::Page page) {
  const std::string_view address = links::address(page);
  return address.empty() ? (h.dir / "README.md").string() : std::string(address);
}

TEST(Logo, CoversThePanelFor8500msWithAMovingBlock) {
  Harness h;
  TForm4& p = h.panel();
  EXPECT_EQ(p.progress.origin().x, 8);
  EXPECT_EQ(p.progress.origin().y, 65);
  // Nothing beneath is reachable meanwhile; the credit label is.
  EXPECT_EQ(p.control_at({10, 15}), &p.Image8);
  h.click(p.cp_no_ch);
  EXPECT_FALSE(p.cp_ch.visible());
  h.click(p.Image7);
  EXPECT_TRUE(h.app.running()) << "the close picture lies under the logo";
  h.click(p.Label1);
  ASSERT_EQ(h.desk.urls().size(), 1u);
  EXPECT_EQ(h.desk.urls()[0].url, opened_for(h, links::Page::kAuthor));
  EXPECT_TRUE(h.desk.sounds().empty()) << "the credit plays no sound";

  for (int tick = 1; tick <= 16; ++tick) {
    h.desk.advance(500);
    EXPECT_EQ(p.progress.origin().x, 8 + 10 * tick) << tick;
  }
  EXPECT_TRUE(p.logo.visible());
  h.desk.advance(500);
  EXPECT_FALSE(p.logo.visible());
  EXPECT_FALSE(p.Timer1.enabled());
  EXPECT_EQ(p.control_at({10, 15}), &p.cp_no_ch);
}

TEST(Logo, TheCreditShowsTheHandPointerAndNothingElseDoes) {
  Harness h;
  TForm4& p = h.panel();
  const auto cursor_over = [&](const Control& c) {
    h.hover(c);
    const Point at = h.centre_of(c);
    return h.desk.cursor_at(at.x, at.y);
  };
  EXPECT_EQ(cursor_over(p.Image8), Cursor::Arrow);
  EXPECT_EQ(cursor_over(p.Label1), Cursor::Hand);
  EXPECT_EQ(cursor_over(p.progress), Cursor::Arrow);
  EXPECT_EQ(cursor_over(p.Label1), Cursor::Hand);
  h.skip_logo();
  // The same place, with the logo gone, is the panel's own picture.
  EXPECT_EQ(cursor_over(p.Label1), Cursor::Arrow);
}

// Two monitors side by side, the right one primary: the panel and the
// notice are centred on the whole desktop, the info window on the primary.
TEST(Placement, TheInfoWindowIsCentredOnThePrimaryMonitor) {
  Options o;
  o.start = false;
  Harness h(o);
  h.desk.set_monitors({{0, 0, 960, 1080}, {960, 0, 1920, 1080}}, 1);
  h.start();
  EXPECT_EQ(h.panel().left(), (1920 - 202) / 2);
  EXPECT_EQ(h.p.Form6->left(), (1920 - 162) / 2);
  h.skip_logo();
  h.hover(h.panel().Image1);
  h.click(h.panel().Image2);
  const TForm5& info = *h.p.Form5;
  ASSERT_TRUE(info.visible());
  EXPECT_EQ(info.left(), 960 + (960 - 787) / 2);
  EXPECT_EQ(info.top(), (1080 - 494) / 2);
}

class Panel : public ::testing::Test {
 protected:
  void SetUp() override { h.skip_logo(); }
  Harness h;
  TForm4& p = h.panel();
};

TEST_F(Panel, HoverHighlightTable) {
  struct Step {
    const Control* over;
    bool help_hot;
    bool link_hot;
  };
  const Step steps[] = {
      {&p.Image1, true, false}, {&p.Image3, false, false}, {&p.Image5, false, true},
      {&p.Image1, true, false},  // straight from the link to the help picture
      {&p.cp300, true, false},   // any other control changes nothing
      {&p.fon, false, false},   {&p.Image5, false, true},
  };
  for (const Step& s : steps) {
    const Point at = s.over == &p.fon ? Point{p.left() + 60, p.top() + 5} : h.centre_of(*s.over);
    h.desk.mouse_move(at.x, at.y);
    EXPECT_EQ(p.Image2.visible(), s.help_hot) << s.over->name();
    EXPECT_EQ(p.Image6.visible(), s.link_hot) << s.over->name();
  }
  // Leaving the panel through its bottom edge keeps the highlight.
  h.desk.mouse_move(p.left() + 30, p.top() + 200);
  EXPECT_TRUE(p.Image6.visible());
}

TEST_F(Panel, OnlyTheHighlightedCopyActsOnAClick) {
  // Clicking without a move over the plain picture first does nothing.
  const Point at = h.centre_of(p.Image5);
  h.desk.mouse_down();  // the pointer is elsewhere: press/release only
  h.desk.mouse_up();
  p.Image6.hide();
  h.p.app.flush();
  h.desk.mouse_move(at.x, at.y);  // arms it
  h.desk.mouse_down();
  h.desk.mouse_up();
  ASSERT_EQ(h.desk.urls().size(), 1u);
  EXPECT_EQ(h.desk.urls()[0].url, opened_for(h, links::Page::kSocial));
  EXPECT_EQ(h.desk.sounds().size(), 1u);
  EXPECT_TRUE(p.visible());
}

TEST_F(Panel, HelpSwapsThePanelForTheInfoWindowAndBack) {
  p.set_position(300, 200);
  h.hover(p.Image1);
  h.click(p.Image2);
  TForm5& info = *h.p.Form5;
  EXPECT_TRUE(info.visible());
  EXPECT_FALSE(p.visible());
  EXPECT_EQ(h.desk.sounds().size(), 1u);
  const Point info_at{info.left(), info.top()};
  EXPECT_EQ(info_at.x, (1920 - 787) / 2);
  // Its links open pages silently and leave it open.
  h.click(info.Image3);
  h.click(info.Image4);
  h.click(info.Image5);
  ASSERT_EQ(h.desk.urls().size(), 3u);
  EXPECT_EQ(h.desk.urls()[0].url, opened_for(h, links::Page::kSite));
  EXPECT_EQ(h.desk.urls()[1].url, opened_for(h, links::Page::kSocial));
  EXPECT_EQ(h.desk.urls()[2].url, opened_for(h, links::Page::kAuthor));
  EXPECT_EQ(h.desk.urls()[0].owner, info.handle());
  EXPECT_EQ(h.desk.sounds().size(), 1u);
  h.click(info.Image2);
  EXPECT_FALSE(info.visible());
  EXPECT_TRUE(p.visible());
  EXPECT_EQ(p.left(), 300);
  EXPECT_TRUE(p.Image2.visible()) << "still highlighted";
}

TEST_F(Panel, TheInstructionSheetIsDecodedOnlyWhenTheInfoWindowOpens) {
  EXPECT_FALSE(h.p.app.resources().loaded("sheet"));
  EXPECT_EQ(h.p.Form5->Image1.width(), 814);
  h.hover(p.Image1);
  h.click(p.Image2);
  EXPECT_TRUE(h.p.app.resources().loaded("sheet"));
  EXPECT_EQ(color_of_argb(h.desk.window(h.p.Form5->handle())->frame.at(100, 100)),
            color_of_argb(h.p.app.resources().picture("sheet").at(124, 100)));
}

TEST_F(Panel, AOneXDesktopNeverUnpacksTheHighDpiPictures) {
  h.hover(p.Image1);
  h.click(p.Image2);
  EXPECT_TRUE(h.p.app.resources().loaded("sheet"));
  for (const PictureSpec& s : kPictures) {
    if (s.scaled) {
      EXPECT_FALSE(h.p.app.resources().loaded(s.name, 2)) << s.name;
    }
  }
}

TEST_F(Panel, DraggingTheBackgroundMovesThePanelOtherPicturesDoNot) {
  const Point start{p.left(), p.top()};
  h.desk.mouse_move(p.left() + 60, p.top() + 4);
  h.desk.mouse_down();
  h.desk.mouse_move(p.left() + 100, p.top() + 44);
  h.desk.mouse_up();
  EXPECT_EQ(p.left(), start.x + 40);
  EXPECT_EQ(p.top(), start.y + 40);
  const Point sel = h.centre_of(p.cp300);
  h.desk.mouse_move(sel.x, sel.y);
  h.desk.mouse_down();
  h.desk.mouse_move(sel.x + 30, sel.y + 30);
  h.desk.mouse_up();
  EXPECT_EQ(p.left(), start.x + 40);
}

TEST_F(Panel, TheClosePictureEndsTheProgramEvenWithTheNoticeShowing) {
  h.p.Form6->flash(h.p.Form6->Image1);
  h.click(p.Image7);
  EXPECT_FALSE(h.app.running());
}

TEST_F(Panel, NoticeTimingAfterSavesAndLoads) {
  const WindowId game = h.desk.add_external_window("GameClass", {0, 0, 640, 480});
  TForm6& n = *h.p.Form6;
  EXPECT_FALSE(n.Image1.visible()) << "the first tick hid both pictures";
  h.desk.set_foreground(game);
  h.desk.press_key(kVkS, kModControl);
  const std::int64_t saved = h.desk.now();
  EXPECT_TRUE(n.visible());
  EXPECT_EQ(h.desk.window(n.handle())->left, (1920 - 162) / 2);
  h.desk.advance(300);
  h.desk.press_key(kVkL, kModControl);
  EXPECT_TRUE(n.Image2.visible());
  EXPECT_EQ(n.control_at({80, 30}), &n.Image2) << "the loaded picture lies on top";
  h.desk.advance(saved + 699 - h.desk.now());
  EXPECT_TRUE(n.visible());
  h.desk.advance(1);
  EXPECT_FALSE(n.visible()) << "700 ms after the save, not the load";
  EXPECT_FALSE(n.Image1.visible());
  EXPECT_FALSE(n.Image2.visible());
}

// The notice lies on the panel: it shows above it every time, also after the
// panel came forward while it showed, and never takes the focus.
TEST_F(Panel, TheNoticeShowsAboveThePanel) {
  const WindowId game = h.desk.add_external_window("GameClass", {0, 0, 640, 480});
  TForm6& n = *h.p.Form6;
  const auto above_panel = [&] {
    const std::vector<WindowId> order = h.desk.stacking();
    return std::find(order.begin(), order.end(), n.handle()) >
           std::find(order.begin(), order.end(), p.handle());
  };
  const Point middle{n.left() + 81, n.top() + 30};
  ASSERT_EQ(h.desk.window_at(middle.x, middle.y), p.handle()) << "the notice lies on the panel";
  h.desk.set_foreground(game);
  h.desk.press_key(kVkS, kModControl);
  EXPECT_TRUE(above_panel());
  EXPECT_EQ(h.desk.window_at(middle.x, middle.y), n.handle());
  EXPECT_EQ(h.desk.foreground(), game);
  // A second start brings the panel forward while the notice shows.
  h.desk.advance(300);
  h.p.second_instance();
  ASSERT_FALSE(above_panel());
  h.desk.set_foreground(game);
  h.desk.press_key(kVkL, kModControl);
  EXPECT_TRUE(above_panel());
  EXPECT_EQ(h.desk.window_at(middle.x, middle.y), n.handle());
  EXPECT_EQ(h.desk.foreground(), game);
}

TEST_F(Panel, TrayClickBringsBackAHiddenPanel) {
  ASSERT_TRUE(h.desk.tray().present);
  p.close();
  EXPECT_FALSE(p.visible());
  h.desk.tray_event(TrayEvent::RightDown);
  h.desk.tray_event(TrayEvent::RightUp);
  EXPECT_FALSE(p.visible());
  h.desk.tray_event(TrayEvent::LeftUp);  // a release without its press
  EXPECT_FALSE(p.visible());
  h.desk.tray_event(TrayEvent::LeftDown);
  EXPECT_FALSE(p.visible());
  h.desk.tray_event(TrayEvent::LeftUp);
  EXPECT_TRUE(p.visible());
  // After the panel host restarts, the icon is added again.
  const int adds = h.desk.tray().adds;
  h.desk.restart_taskbar();
  EXPECT_TRUE(h.desk.tray().present);
  EXPECT_EQ(h.desk.tray().adds, adds + 1);
}

TEST(Tray, RemovedAtTheEnd) {
  SimDesktop desk;
  {
    SimProcess first(desk);
    App app(first);
    first.attach(app);
    app.start();
    EXPECT_TRUE(desk.tray().present);
  }
  EXPECT_FALSE(desk.tray().present);
  EXPECT_EQ(desk.tray().deletes, 1);
}

}  // namespace
}  // namespace bk::test
