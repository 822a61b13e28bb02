// Controls: stacking, clicks and capture, compositing, and the error box text.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/application.h"
#include "controls/form.h"
#include "platform/bmp.h"
#include "platform/sim/sim_process.h"

namespace bk {
namespace {

// Members are built in declaration order, each using those above it: a simulated desktop, a
// process on it, the Application, and a 40 by 20 Form with background rgb(10,10,10). red is opaque
// and half_blue has alpha 128.
struct FormFixture : ::testing::Test {
  SimDesktop desk;
  SimProcess first{desk};
  Application app{first};
  // The lambda is called at once, so desc is filled before form, declared below, is built from it.
  WindowDesc desc = [] {
    WindowDesc d;
    d.class_name = "Test";
    d.width = 40;
    d.height = 20;
    return d;
  }();
  Form form{app, desc, rgb(10, 10, 10)};
  Bitmap red = Bitmap(10, 10, opaque(rgb(255, 0, 0)));
  Bitmap half_blue = Bitmap(10, 10, argb(128, 0, 0, 255));
};

// The cases fit the rule in the name: 'i' and '5' sort after '.' and gain one. Text ending in '.',
// ')' or '-' is kept as it is, and empty text stays empty.
TEST(ErrorBoxText, FullStopWhenTheLastCharacterSortsAfterIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Unable to write to /x/config.ini", "Unable to write to /x/config.ini."},
      {"Already ends.", "Already ends."},
      {"Code 5", "Code 5."},
      {"closed)", "closed)"},
      {"", ""},
      {"dash-", "dash-"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(error_box_text(in), out) << in;
}

// control_at returns the topmost visible control. A later Picture lies above an earlier one, and
// the windowed Button lies above both though it was added first. (12,2) falls only in over, which
// spans columns 5 to 14, and (7,12) is below the 10-pixel-high controls.
TEST_F(FormFixture, LaterControlsLieAboveAndWindowedAboveGraphic) {
  auto& button = form.add<Button>(nullptr, "button", 0, 0, 10, 10, "b");
  auto& under = form.add<Picture>(nullptr, "under", 0, 0, Artwork(&red), true);
  auto& over = form.add<Picture>(nullptr, "over", 5, 0, Artwork(&red), true);
  EXPECT_EQ(form.control_at({2, 2}), &button) << "windowed above graphic";
  EXPECT_EQ(form.control_at({12, 2}), &over);
  over.hide();
  EXPECT_EQ(form.control_at({12, 2}), nullptr);
  EXPECT_EQ(form.control_at({7, 12}), nullptr);
  (void)under;
}

// A click needs a left press and a left release on the same control, and OnClick runs before
// OnMouseUp, as order shows. The pressing control keeps capture until the release.
TEST_F(FormFixture, AClickIsALeftPressAndReleaseOnTheSameControl) {
  auto& a = form.add<Picture>(nullptr, "a", 0, 0, Artwork(&red), true);
  auto& b = form.add<Picture>(nullptr, "b", 20, 0, Artwork(&red), true);
  int clicks_a = 0, clicks_b = 0, moves_a = 0;
  std::string order;
  a.OnClick = [&] {
    ++clicks_a;
    order += "click ";
  };
  a.OnMouseUp = [&](MouseButton, unsigned, int, int) { order += "up "; };
  a.OnMouseMove = [&](unsigned, int, int) { ++moves_a; };
  b.OnClick = [&] { ++clicks_b; };
  form.mouse_down(MouseButton::Left, {2, 2}, 0);
  form.mouse_up(MouseButton::Left, {3, 3}, 0);
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(order, "click up ");
  // Pressed on a, released on b: a keeps the mouse until the release; no click.
  form.mouse_down(MouseButton::Left, {2, 2}, 0);
  // The point lies over b, but the move goes to a, which holds capture; moves_a counts it.
  form.mouse_move({25, 2}, kShiftLeft);
  form.mouse_up(MouseButton::Left, {25, 2}, 0);
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(clicks_b, 0);
  EXPECT_EQ(moves_a, 1) << "captured while the button is held";
  // The right button never clicks.
  form.mouse_down(MouseButton::Right, {2, 2}, 0);
  form.mouse_up(MouseButton::Right, {2, 2}, 0);
  EXPECT_EQ(clicks_a, 1);
}

// Blending is source over destination. Alpha 128 blue over red gives (127, 0, 128), and over the
// background (10,10,10) it gives (5, 5, 133). Pixel (30,15) is plain background.
TEST_F(FormFixture, PicturesBlendOverWhatLiesBeneath) {
  form.add<Picture>(nullptr, "red", 0, 0, Artwork(&red), true);
  form.add<Picture>(nullptr, "blue", 5, 0, Artwork(&half_blue), true);
  const Bitmap frame = form.compose();
  EXPECT_EQ(color_of_argb(frame.at(1, 1)), rgb(255, 0, 0));
  EXPECT_EQ(color_of_argb(frame.at(7, 1)), rgb(127, 0, 128)) << "half blue over red";
  EXPECT_EQ(color_of_argb(frame.at(12, 1)), rgb(5, 5, 133)) << "half blue over the background";
  EXPECT_EQ(color_of_argb(frame.at(30, 15)), rgb(10, 10, 10));
}

// dirty() tells whether a change since the last repaint touches what the form shows. Changes
// wholly off the 40-pixel client area, on a hidden control, or under a hidden parent leave it
// clean. Visible changes, showing, hiding, and moves onto or off the area mark it.
TEST_F(FormFixture, OnlyChangesThatCanBeSeenMakeThePictureStale) {
  auto& inside = form.add<Label>(nullptr, "inside", 0, 0, 10, 10, "a");
  auto& outside = form.add<Label>(nullptr, "outside", 40, 0, 10, 10, "b");
  auto& hidden = form.add<Label>(nullptr, "hidden", 0, 0, 10, 10, "c", false);
  auto& moving = form.add<Picture>(nullptr, "moving", 45, 0, Artwork(&red), true);
  auto& group = form.add<GroupBox>(nullptr, "group", -30, 0, 10, 10, "g");
  // The group at -30 puts this child at -5, so its columns -5 to 4 reach into the form.
  auto& child = form.add<Label>(&group, "child", 25, 0, 10, 10, "d");
  // This label spans columns -8 to -4, off the form; only its 10-wide text picture reaches in.
  auto& credit = form.add<Label>(nullptr, "credit", -8, 0, 5, 5, "e");
  credit.set_text_picture(Artwork(&red));
  // Repaints first so that each change is judged from a clean state.
  auto stale_after = [&](const std::function<void()>& change) {
    form.repaint();
    change();
    return form.dirty();
  };
  EXPECT_FALSE(stale_after([&] {
    outside.set_color(rgb(1, 2, 3));
    outside.set_caption("x");
  })) << "wholly off the client area";
  EXPECT_FALSE(stale_after([&] { hidden.set_color(rgb(1, 2, 3)); }));
  EXPECT_TRUE(stale_after([&] { inside.set_color(rgb(1, 2, 3)); }));
  EXPECT_TRUE(stale_after([&] { moving.set_left(35); })) << "moved onto the form";
  EXPECT_TRUE(stale_after([&] { moving.set_left(40); })) << "moved off it";
  EXPECT_TRUE(stale_after([&] { hidden.show(); }));
  EXPECT_TRUE(stale_after([&] { hidden.hide(); }));
  EXPECT_TRUE(stale_after([&] { child.set_color(rgb(4, 5, 6)); })) << "a child reaching in";
  EXPECT_TRUE(stale_after([&] { group.hide(); })) << "its parent off the form";
  EXPECT_FALSE(stale_after([&] { child.set_color(rgb(7, 8, 9)); })) << "inside a hidden parent";
  EXPECT_TRUE(stale_after([&] { credit.set_transparent(false); })) << "its text picture reaches in";
  // The picture presented stays what a fresh compose shows.
  form.repaint();
  // Both changes are invisible, yet the frame the window presents must still equal a fresh
  // compose.
  outside.set_color(rgb(9, 9, 9));
  hidden.set_caption("y");
  EXPECT_EQ(desk.window(form.handle())->frame.pixels, form.compose().pixels);
}

// After any change, what the form presented is what a fresh compose shows:
// the stale parts composed again cover every change, at any scale.
void expect_presented_is_whole_composition(SimDesktop& desk, Application& app, Form& form) {
  const Bitmap red = Bitmap(10, 10, opaque(rgb(255, 0, 0)));
  const Bitmap half_blue = Bitmap(10, 10, argb(128, 0, 0, 255));
  auto& under = form.add<Picture>(nullptr, "under", 0, 0, Artwork(&red), true);
  auto& blue = form.add<Picture>(nullptr, "blue", 5, 5, Artwork(&half_blue), true);
  auto& swatch = form.add<Label>(nullptr, "swatch", 12, 2, 6, 4, "");
  swatch.set_transparent(false);
  auto& group = form.add<GroupBox>(nullptr, "group", 25, 5, 10, 10, "g");
  auto& child = form.add<Picture>(&group, "child", -20, 2, Artwork(&half_blue), true);
  auto& button = form.add<Button>(nullptr, "button", 30, 0, 8, 8, "b");
  // The changes run in order, each starting from the state the last one left. They include moves,
  // a colour set to CLR_INVALID, hiding and moving a group whose child starts outside it, and
  // setting and clearing a text picture.
  const std::function<void()> changes[] = {
      [&] { blue.set_left(12); },
      [&] { swatch.set_color(rgb(0, 200, 0)); },
      [&] { swatch.set_color(CLR_INVALID); },
      [&] { under.hide(); },
      [&] { child.set_top(-3); },
      [&] { group.set_left(28); },
      [&] { group.hide(); },
      [&] { under.show(); },
      [&] { blue.set_top(-6); },
      [&] { group.show(); },
      [&] { button.hide(); },
      [&] { swatch.set_text_picture(Artwork(&red)); },
      [&] { swatch.set_text_picture(Artwork()); },
  };
  form.show();
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    // After each flush the window's frame is compared with a fresh compose, so any region left
    // stale shows as a mismatch.
    app.flush();
    EXPECT_EQ(desk.window(form.handle())->frame.pixels, form.compose().pixels) << "change " << i;
  }
}

TEST_F(FormFixture, ThePresentedPictureIsAlwaysTheWholeComposition) {
  expect_presented_is_whole_composition(desk, app, form);
}

// A form on a 192-DPI screen: twice the pixels, the same 1x geometry.
struct ScaledFormFixture : FormFixture {
  // 192 DPI gives scale 2, as the tests assert. form2 reuses the 40 by 20 desc, so its frame is 80
  // by 40.
  SimDesktop desk2{1920, 1080, 192};
  SimProcess first2{desk2};
  Application app2{first2};
  Form form2{app2, desc, rgb(10, 10, 10)};
};

TEST_F(ScaledFormFixture, ThePresentedPictureIsAlwaysTheWholeComposition) {
  ASSERT_EQ(form2.scale(), 2);
  expect_presented_is_whole_composition(desk2, app2, form2);
  EXPECT_EQ(desk2.window(form2.handle())->frame.width, 80);
  EXPECT_EQ(desk2.window(form2.handle())->frame.height, 40);
}

// Each 1x pixel becomes a 2 by 2 block: the bitmap placed at (3,1) covers x 6 to 9 and y 2 to 3.
// Red takes 6 and 7, blue takes 8 and 9, and x 5, x 10 and row 4 stay background.
TEST_F(ScaledFormFixture, A1xBitmapCoversItsPlaceMagnified) {
  Bitmap two(2, 1);
  two.at(0, 0) = opaque(rgb(255, 0, 0));
  two.at(1, 0) = opaque(rgb(0, 0, 255));
  form2.add<Picture>(nullptr, "two", 3, 1, Artwork(&two), true);
  const Bitmap frame = form2.compose();
  ASSERT_EQ(frame.width, 80);
  const auto colour = [&](int x, int y) { return color_of_argb(frame.at(x, y)); };
  EXPECT_EQ(colour(6, 2), rgb(255, 0, 0));
  EXPECT_EQ(colour(7, 3), rgb(255, 0, 0));
  EXPECT_EQ(colour(8, 2), rgb(0, 0, 255));
  EXPECT_EQ(colour(9, 3), rgb(0, 0, 255));
  EXPECT_EQ(colour(10, 2), rgb(10, 10, 10));
  EXPECT_EQ(colour(6, 4), rgb(10, 10, 10));
  EXPECT_EQ(colour(5, 2), rgb(10, 10, 10));
}

// Pointer positions are divided by the scale before hit testing. Screen (19,19) is 1x (9,9) on
// corner, and screen (20,0) is 1x (10,0), the first column of right; the +100 tells right's moves
// apart.
TEST_F(ScaledFormFixture, ThePointerIsMappedTo1xBeforeAnyControlSeesIt) {
  auto& corner = form2.add<Picture>(nullptr, "corner", 0, 0, Artwork(&red), true);
  auto& right = form2.add<Picture>(nullptr, "right", 10, 0, Artwork(&red), true);
  int clicks = 0;
  std::vector<Point> moves;
  corner.OnClick = [&] { ++clicks; };
  corner.OnMouseMove = [&](unsigned, int x, int y) { moves.push_back({x, y}); };
  right.OnMouseMove = [&](unsigned, int x, int y) { moves.push_back({x + 100, y}); };
  form2.mouse_move({19, 19}, 0);
  form2.mouse_move({20, 0}, 0);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], (Point{9, 9}));
  EXPECT_EQ(moves[1], (Point{100, 0})) << "screen pixel 20 is 1x pixel 10";
  // Captured and released one screen pixel left of the window: outside at
  // 1x too (-1, not 0), so no click.
  form2.mouse_down(MouseButton::Left, {1, 1}, 0);
  form2.mouse_up(MouseButton::Left, {-1, 1}, 0);
  EXPECT_EQ(clicks, 0);
  form2.mouse_down(MouseButton::Left, {1, 1}, 0);
  // Screen (0,1) maps to 1x (0,0), which lies on corner, so this release clicks.
  form2.mouse_up(MouseButton::Left, {0, 1}, 0);
  EXPECT_EQ(clicks, 1);
}

// A 3 by 2 bitmap with alpha 0, 200 and 255 set must come back with every pixel unchanged, alpha
// included. Five bytes that merely start with BM are refused.
TEST(Bmp, RoundTripKeepsEveryPixelAndAlpha) {
  Bitmap b(3, 2);
  b.at(0, 0) = argb(0, 1, 2, 3);
  b.at(2, 1) = argb(200, 250, 128, 7);
  b.at(1, 0) = argb(255, 9, 8, 7);
  const auto back = decode_bmp(encode_bmp(b));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, b.pixels);
  const std::vector<std::uint8_t> junk = {'B', 'M', 0, 1, 2};
  EXPECT_FALSE(decode_bmp(junk));
}

}  // namespace
}  // namespace bk
