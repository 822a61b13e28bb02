// Start-up: the six windows, their properties, order, captions and the end rules.
#include <gtest/gtest.h>

#include "app/random_caption.h"
#include "support/harness.h"

namespace bk::test {
namespace {

TEST(Startup, OnlyThePanelIsOnScreenAndTheTaskbarButtonGoesAfter10ms) {
  Harness h;
  SimDesktop& d = h.desk;
  const auto* f1 = d.window(d.find_class("TForm1"));
  const auto* f4 = d.window(d.find_class("TForm4"));
  ASSERT_TRUE(f1 && f4);
  EXPECT_TRUE(f1->visible);
  EXPECT_EQ(f1->left, -3000);
  EXPECT_EQ(f1->top, 623);
  for (const char* hidden : {"TForm2", "TForm3", "TForm5", "TForm6"}) {
    EXPECT_FALSE(d.window(d.find_class(hidden))->visible) << hidden;
  }
  // Centred on the 1920 x 1080 desktop.
  EXPECT_TRUE(f4->visible);
  EXPECT_EQ(f4->left, (1920 - 202) / 2);
  EXPECT_EQ(f4->top, (1080 - 84) / 2);

  EXPECT_TRUE(d.has_taskbar_button());
  d.advance(9);
  EXPECT_TRUE(d.has_taskbar_button());
  d.advance(1);
  EXPECT_FALSE(d.has_taskbar_button());
  EXPECT_FALSE(h.panel().Timer2.enabled());
}

// The real backends report time for the first time when the loop starts,
// on a clock that has been running since the machine booted: every start-up
// timer still counts from its own creation.
TEST(Startup, StartUpTimersCountFromTheStartOnAClockThatHasRunAnHour) {
  SimDesktop desk;
  ASSERT_EQ(desk.now(), 3600000);
  SimProcess first(desk);
  App app(first);
  app.start();
  first.run(app);  // the loop's first pass
  TForm4& p = *app.program().Form4;
  EXPECT_TRUE(desk.has_taskbar_button());
  desk.advance(9);
  EXPECT_TRUE(desk.has_taskbar_button()) << "Timer2 fires at +10 ms, not before";
  desk.advance(1);
  EXPECT_FALSE(desk.has_taskbar_button());

  // The strips lie off the desktop until a profile is loaded: the first
  // sampling tick shows CLR_INVALID without reading the screen.
  desk.advance(489);
  EXPECT_EQ(p.cp_kod2.caption(), "cp_kod2");
  EXPECT_EQ(p.progress.left(), 48);
  desk.advance(1);
  EXPECT_EQ(p.cp_kod2.caption(), "4294967295") << "the first sampling tick at +500 ms";
  EXPECT_EQ(p.progress.left(), 58) << "the logo's first step at +500 ms";

  desk.advance(8499 - desk.elapsed());
  EXPECT_TRUE(p.logo.visible());
  desk.advance(1);
  EXPECT_FALSE(p.logo.visible()) << "the logo goes at 8.5 s";
}

// On a slow machine the windows take a while to make: the start-up timers
// count from the loop's start, so the panel, once shown, keeps its logo for
// the whole 8.5 s and sees its first sampling tick no sooner than 500 ms.
TEST(Startup, StartUpTimersCountFromTheLoopWhenStartUpIsSlow) {
  SimDesktop desk;
  desk.set_window_creation_ms(100);
  SimProcess first(desk);
  App app(first);
  app.start();
  const std::int64_t shown = desk.window(desk.find_class("TForm4"))->shown_at;
  EXPECT_EQ(shown, desk.time_at(400)) << "the fourth window";
  first.run(app);  // after two more windows
  const std::int64_t loop = desk.now();
  EXPECT_EQ(loop, desk.time_at(600));
  EXPECT_TRUE(desk.has_taskbar_button());
  desk.advance(10);
  EXPECT_FALSE(desk.has_taskbar_button());
  desk.advance(loop + 499 - desk.now());
  EXPECT_EQ(app.program().Form4->cp_kod2.caption(), "cp_kod2");
  desk.advance(1);
  EXPECT_EQ(app.program().Form4->cp_kod2.caption(), "4294967295") << "the first sampling tick";
  desk.advance(loop + 8499 - desk.now());
  EXPECT_TRUE(app.program().Form4->logo.visible());
  desk.advance(1);
  EXPECT_FALSE(app.program().Form4->logo.visible());
}

TEST(Startup, WindowPropertiesOwnersAndCreationOrder) {
  Harness h;
  SimDesktop& d = h.desk;
  struct Row {
    const char* cls;
    int w, h;
    bool topmost, key;
    int alpha;
    const char* owner;  // nullptr: the application window
    bool no_activate;   // shows while the user plays: leaves the focus with the game
  };
  const Row rows[] = {
      {"TForm1", 240, 27, true, true, 255, nullptr, true},
      {"TForm2", 236, 24, true, true, 255, "TForm1", true},
      {"TForm3", 236, 24, true, true, 255, "TForm1", true},
      {"TForm4", 202, 84, true, false, 255, "TForm1", false},
      {"TForm5", 787, 494, false, false, 255, nullptr, false},
      {"TForm6", 162, 60, true, false, 215, nullptr, true},
  };
  WindowId previous = 0;
  for (const Row& r : rows) {
    const WindowId id = d.find_class(r.cls);
    const auto* w = d.window(id);
    ASSERT_TRUE(w) << r.cls;
    EXPECT_GT(id, previous) << r.cls << " created in order";
    previous = id;
    EXPECT_EQ(w->desc.width, r.w) << r.cls;
    EXPECT_EQ(w->desc.height, r.h) << r.cls;
    EXPECT_EQ(w->desc.topmost, r.topmost) << r.cls;
    EXPECT_EQ(w->desc.color_key, r.key) << r.cls;
    if (r.key) {
      EXPECT_EQ(w->desc.key, rgb(128, 0, 0));
    }
    EXPECT_EQ(w->desc.alpha, r.alpha) << r.cls;
    EXPECT_EQ(w->desc.owner, r.owner ? d.find_class(r.owner) : SimDesktop::kAppWindow) << r.cls;
    EXPECT_EQ(w->desc.no_activate, r.no_activate) << r.cls;
  }
  // The panel stays above its owner, the CP bar window.
  const auto order = d.stacking();
  const auto pos = [&](const char* c) {
    return std::find(order.begin(), order.end(), d.find_class(c)) - order.begin();
  };
  EXPECT_GT(pos("TForm4"), pos("TForm1"));
}

TEST(Startup, CaptionsAreNumbersUpTo999999AndTheNoticeKeepsForm6) {
  Harness h;
  for (const char* cls : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5"}) {
    const std::string caption = h.desk.window(h.desk.find_class(cls))->desc.caption;
    ASSERT_FALSE(caption.empty()) << cls;
    EXPECT_EQ(caption.find_first_not_of("0123456789"), std::string::npos) << caption;
    EXPECT_TRUE(caption == "0" || caption[0] != '0') << "no leading zeros: " << caption;
    EXPECT_LE(std::stol(caption), 999999);
  }
  EXPECT_EQ(h.desk.window(h.desk.find_class("TForm6"))->desc.caption, "Form6");
}

TEST(Startup, WithoutAHighResolutionCounterCaptionsAreSeededFromTheTickCount) {
  Options o;
  o.start = false;
  Harness h(o);
  h.desk.set_performance_counter(false);
  h.start();
  // Every window drew at the same millisecond: one number, from the tick count.
  const std::string expected =
      std::to_string(CaptionRandom(static_cast<std::uint32_t>(h.desk.now())).next(1000000));
  for (const char* cls : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5"}) {
    EXPECT_EQ(h.desk.window(h.desk.find_class(cls))->desc.caption, expected) << cls;
  }
}

TEST(Startup, ClosingTheMainFormEndsTheProgramAnyOtherFormOnlyHides) {
  Harness h;
  SimDesktop& d = h.desk;
  h.app.on_close_request(d.find_class("TForm4"));
  EXPECT_TRUE(h.app.running());
  EXPECT_FALSE(d.window(d.find_class("TForm4"))->visible);
  // Even with the panel hidden, closing the main form ends it all.
  h.app.on_close_request(d.find_class("TForm1"));
  EXPECT_FALSE(h.app.running());
}

TEST(Startup, EveryCurrentColourTextReadsInvalidAfterTheFirstTick) {
  Harness h;
  TForm4& p = h.panel();
  EXPECT_EQ(p.cp_kod2.caption(), "cp_kod2");
  EXPECT_EQ(p.hp_kod1.caption(), "hp_kod1");
  h.desk.advance(499);
  EXPECT_EQ(p.mp_kod2.caption(), "mp_kod2");
  h.desk.advance(1);
  for (const Label* l : {&p.cp_kod2, &p.hp_kod2, &p.mp_kod2}) EXPECT_EQ(l->caption(), "4294967295");
  // References stay as they were until a capture.
  EXPECT_EQ(p.cp_kod1.caption(), "cp_kod1");
}

TEST(Startup, SwatchesAndTheOffPanelCopyOfTheCpColourStartBlack) {
  Harness h;
  TForm4& p = h.panel();
  for (const Label* l : {&p.sLabel1, &p.sLabel2, &p.sLabel3, &p.sLabel4, &p.sLabel5, &p.sLabel6}) {
    EXPECT_EQ(l->color(), rgb(0, 0, 0)) << l->name();
  }
  EXPECT_EQ(p.Panel1.color(), rgb(0, 0, 0));
}

TEST(Startup, ErrorBoxTitleIsTheExecutableNameAndTheProgramRunsOn) {
  Harness h;
  // A handler that fails: the error is shown, the rest is skipped, timers go on.
  h.panel().Timer3.OnTimer = [] { throw Error("Something broke"); };
  h.panel().Timer3.set_enabled(true);
  h.desk.advance(10);
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_EQ(h.desk.message_boxes()[0].title, "Barkeep");
  EXPECT_EQ(h.desk.message_boxes()[0].text, "Something broke.");
  h.panel().Timer3.set_enabled(false);
  h.desk.advance(500);
  EXPECT_EQ(h.panel().cp_kod2.caption(), "4294967295");
  EXPECT_TRUE(h.app.running());
}

}  // namespace
}  // namespace bk::test
