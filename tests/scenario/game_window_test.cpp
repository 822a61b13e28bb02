// The game window: global keys only while it is in front, potion keys only
// into it, no press on a stale sample, held keys acting once, one copy of
// the program per desktop, and windows that come forward when asked.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sim/sim_process.h"
#include "scenario/over_game.h"
#include "support/harness.h"

namespace bk::test {
namespace {

using State = GameWindow::State;

class GameKeys : public ::testing::Test {
 protected:
  GameKeys() : h(Options::with_config(profile(""))) {}
  void SetUp() override {
    const GameAndEditor w = load_over_game(h);
    game = w.game;
    editor = w.editor;
    h.desk.advance(700);  // the notice goes
    ASSERT_EQ(h.p.monitor->game().id(), game);
    saved = h.read_config();
  }
  Channel& hp() { return h.p.monitor->channel(kHP); }
  void drain_hp(Color c = kDrained) {
    const Point s = hp().bar.sample_point();
    h.desk.fill_desktop(s.x, s.y, 1, 1, c);
  }
  int sounds() const { return static_cast<int>(h.desk.sounds().size()); }
  bool active() { return h.panel().Image4.visible(); }

  Harness h;
  WindowId game = 0;
  WindowId editor = 0;
  std::string saved;
};

TEST_F(GameKeys, AnotherProgramInFrontGetsTheGlobalKeysAndNothingHappensHere) {
  struct Case {
    const char* what;
    unsigned vk;
    unsigned modifiers;
  };
  const Case cases[] = {{"Ctrl+S", kVkS, kModControl},
                        {"Ctrl+L", kVkL, kModControl},
                        {"Tab", kVkTab, 0},
                        {"Esc", kVkEscape, 0}};
  h.desk.set_foreground(editor);
  for (const Case& c : cases) {
    const int before = sounds();
    const std::size_t typed = h.desk.typed_into(editor).size();
    h.desk.press_key(c.vk, c.modifiers);
    ASSERT_EQ(h.desk.typed_into(editor).size(), typed + 1) << c.what;
    EXPECT_EQ(h.desk.typed_into(editor).back(), c.vk) << c.what;
    EXPECT_EQ(h.desk.typed_keys().back().modifiers, c.modifiers) << c.what;
    EXPECT_EQ(h.read_config(), saved) << c.what << " touched config.ini";
    EXPECT_FALSE(active()) << c.what << " toggled monitoring";
    EXPECT_EQ(sounds(), before) << c.what;
    EXPECT_FALSE(h.p.Form6->visible()) << c.what;
    h.desk.advance(400);
  }
  // Back in the game, the keys are Barkeep's again, exactly as before.
  h.desk.set_foreground(game);
  h.desk.press_key(kVkTab);
  EXPECT_TRUE(active());
  h.p.Form2->set_position(230, 170);
  h.desk.press_key(kVkS, kModControl);
  EXPECT_NE(h.read_config().find("hp_left=130"), std::string::npos) << h.read_config();
  EXPECT_TRUE(h.p.Form6->Image1.visible());
  EXPECT_TRUE(h.desk.typed_into(game).empty());
}

TEST_F(GameKeys, TheKeysAreHeldForTheGameAndOurWindowsAndGivenBackToOthers) {
  const auto held = [this] {
    return h.desk.hotkey_registered(0, kVkTab) && h.desk.hotkey_registered(0, kVkEscape) &&
           h.desk.hotkey_registered(kModControl, kVkS) &&
           h.desk.hotkey_registered(kModControl, kVkL);
  };
  const auto free = [this] {
    return !h.desk.hotkey_registered(0, kVkTab) && !h.desk.hotkey_registered(0, kVkEscape) &&
           !h.desk.hotkey_registered(kModControl, kVkS) &&
           !h.desk.hotkey_registered(kModControl, kVkL);
  };
  EXPECT_TRUE(held());
  h.desk.set_foreground(editor);
  EXPECT_TRUE(free());
  h.desk.set_foreground(0);  // nothing in front is not the game either
  EXPECT_TRUE(free());
  // A click on the panel: our own window in front keeps them, and Tab there
  // toggles as it always did, while the guard still refuses Ctrl+S.
  h.click(h.panel().Image9);
  EXPECT_EQ(h.desk.foreground(), h.panel().handle());
  EXPECT_TRUE(held());
  h.desk.press_key(kVkTab);
  EXPECT_TRUE(active());
  std::filesystem::remove(h.config_path());
  h.desk.press_key(kVkS, kModControl);
  EXPECT_FALSE(std::filesystem::exists(h.config_path()));
  EXPECT_EQ(h.panel().class_name_wnd.caption(), "TForm4");
  h.desk.set_foreground(game);
  EXPECT_TRUE(held());
}

TEST_F(GameKeys, PotionKeysOnlyIntoTheGameAndTheSwatchesGoOn) {
  h.desk.press_key(kVkTab);
  drain_hp();
  h.desk.advance(1000);
  ASSERT_GT(h.press_count(kVkF11), 0);
  h.desk.set_foreground(editor);
  h.desk.clear_key_events();
  h.desk.advance(3000);
  EXPECT_TRUE(h.desk.key_events().empty()) << "a potion key went to another program";
  EXPECT_EQ(h.panel().sLabel3.color(), kDrained);
  drain_hp(rgb(60, 60, 60));
  h.desk.advance(500);
  EXPECT_EQ(h.panel().sLabel3.color(), rgb(60, 60, 60)) << "the swatches go on updating";
  EXPECT_TRUE(active());
  // The game comes back: the presses resume at the period.
  h.desk.set_foreground(game);
  h.desk.advance(1000);
  EXPECT_GE(h.press_count(kVkF11), 3);
  for (const auto& e : h.desk.key_events()) EXPECT_EQ(e.focus, game);
}

TEST_F(GameKeys, APressLooksAtTheWindowInFrontEvenWhenNoEventToldOfIt) {
  h.desk.press_key(kVkTab);
  drain_hp();
  h.desk.set_foreground_unreported(editor);
  h.desk.advance(2000);
  EXPECT_TRUE(h.desk.key_events().empty()) << "a potion key went to another program";
  EXPECT_FALSE(h.desk.hotkey_registered(0, kVkTab)) << "the editor in front should get Tab";
  // Back to the game, silently too: the presses resume and the keys are held again.
  h.desk.set_foreground_unreported(game);
  h.desk.advance(1000);
  EXPECT_GT(h.press_count(kVkF11), 0);
  EXPECT_TRUE(h.desk.hotkey_registered(0, kVkTab));
}

TEST_F(GameKeys, ARefillBetweenASampleAndAPotionTickPressesNothing) {
  h.desk.press_key(kVkTab);  // at 9300: the 9500 tick starts F11, first check at 9800
  drain_hp();
  h.desk.advance(500);  // 9800: pressed once, the bar read drained
  ASSERT_EQ(h.press_count(kVkF11), 1);
  EXPECT_EQ(h.desk.key_events()[0].time, h.desk.time_at(9800));
  // The 10000 sample reads the bar still drained; it refills at 10050. The
  // 10100 check finds the texts different, reads again and leaves it.
  h.desk.advance(250);
  ASSERT_EQ(h.panel().hp_kod2.caption(), colour_text(kDrained));
  drain_hp(kFull);
  h.desk.advance(50);
  EXPECT_EQ(h.press_count(kVkF11), 1) << "a press after the refill";
  EXPECT_EQ(h.panel().hp_kod2.caption(), colour_text(kFull)) << "read again as a sampling tick";
  EXPECT_EQ(h.panel().sLabel3.color(), kFull);
  // A bar that stays low is pressed at every check as before.
  drain_hp();
  h.desk.advance(400);  // sampled drained at 10500
  h.desk.clear_key_events();
  h.desk.advance(900);
  EXPECT_EQ(h.presses(kVkF11), "dududu");
}

TEST_F(GameKeys, AHeldKeyActsOnceWhileTheKeyboardRepeatsIt) {
  // The keyboard repeats a held key: another program gets every repeat.
  h.desk.set_foreground(editor);
  h.desk.key_down(kVkTab);
  h.desk.advance(1000);
  h.desk.key_up(kVkTab);
  EXPECT_GT(h.desk.typed_into(editor).size(), 10u);
  h.desk.set_foreground(game);

  struct Case {
    const char* what;
    unsigned vk;
    unsigned modifiers;
  };
  const Case cases[] = {{"Tab", kVkTab, 0}, {"Esc", kVkEscape, 0}, {"Ctrl+S", kVkS, kModControl}};
  for (const Case& c : cases) {
    const bool was_active = active();
    const int before = sounds();
    h.desk.key_down(c.vk, c.modifiers);
    h.desk.advance(3000);  // the toggle lock runs out ten times over
    h.desk.key_up(c.vk);
    EXPECT_EQ(sounds() - before, 1) << c.what << " acted more than once";
    if (c.modifiers == 0) {
      EXPECT_NE(active(), was_active) << c.what;
    }
    h.desk.advance(700);
  }
}

TEST_F(GameKeys, AHeldKeyActsOnceAlsoWhereEveryRepeatIsReported) {
  // Wine reports a held hotkey's repeats whatever kModNoRepeat says.
  h.desk.ignore_no_repeat();
  struct Case {
    const char* what;
    unsigned vk;
    unsigned modifiers;
  };
  const Case cases[] = {{"Tab", kVkTab, 0},
                        {"Esc", kVkEscape, 0},
                        {"Ctrl+S", kVkS, kModControl},
                        {"Ctrl+L", kVkL, kModControl}};
  for (const Case& c : cases) {
    const bool was_active = active();
    const int before = sounds();
    h.desk.key_down(c.vk, c.modifiers);
    h.desk.advance(3000);  // some 75 repeats, the toggle lock out ten times over
    EXPECT_EQ(sounds() - before, 1) << c.what << " acted more than once";
    h.desk.key_up(c.vk);
    h.desk.advance(100);  // the release is seen
    EXPECT_EQ(sounds() - before, 1) << c.what;
    if (c.modifiers == 0) {
      EXPECT_NE(active(), was_active) << c.what;
    }
    // Pressed again after the release: it acts again.
    h.desk.press_key(c.vk, c.modifiers);
    EXPECT_EQ(sounds() - before, 2) << c.what << " did not act after its release";
    h.desk.advance(700);
  }
}

TEST_F(GameKeys, TheGameClosingIsLostUntilItsProgramIsBackUnderTheStrips) {
  GameWindow& tracker = h.p.monitor->game();
  // Another window closing changes nothing.
  const WindowId other = h.desk.add_external_window("NextGame", kGameRect);
  h.desk.set_foreground(game);
  h.desk.close_external_window(other);
  EXPECT_EQ(tracker.id(), game);
  // Another program's window under the strips when the game closes is not the game.
  const WindowId browser = h.desk.add_external_window("Browser", kGameRect);
  h.desk.close_external_window(game);
  EXPECT_EQ(tracker.state(), State::Lost);
  h.desk.set_foreground(browser);
  EXPECT_FALSE(h.desk.hotkey_registered(kModControl, kVkS)) << "the browser keeps its keys";
  // The game's program again (the same class) under the strips: the game.
  const WindowId restarted = h.desk.add_external_window("GameClass", kGameRect);
  h.desk.set_foreground(restarted);
  EXPECT_EQ(tracker.state(), State::Known);
  EXPECT_EQ(tracker.id(), restarted);
  EXPECT_TRUE(h.desk.hotkey_registered(kModControl, kVkS));
}

// One evening: play, restart the game, close it with a browser behind the
// strips, with the bare desktop behind them, and come back.
TEST_F(GameKeys, AnEveningRestartedClosedAndBack) {
  GameWindow& tracker = h.p.monitor->game();
  const auto lost = [this] {
    return h.desk.tray().tip.find("Игра не найдена") != std::string::npos;
  };
  const auto f11_only_into = [this](WindowId w) {
    for (const auto& e : h.desk.key_events()) {
      if (e.focus != w) return false;
    }
    return h.press_count(kVkF11) > 0;
  };
  h.desk.press_key(kVkTab);
  ASSERT_TRUE(active());
  drain_hp();
  h.desk.advance(1000);
  EXPECT_TRUE(f11_only_into(game));
  EXPECT_FALSE(lost());

  // The game restarts: its window closes, and a new one of its program
  // opens in the same place. Found by itself; the presses resume.
  h.desk.close_external_window(game);
  EXPECT_EQ(tracker.state(), State::Lost);
  EXPECT_TRUE(lost());
  const WindowId again = h.desk.add_external_window("GameClass", kGameRect);
  h.desk.set_foreground_unreported(again);  // it takes the focus; no event may tell
  h.desk.advance(600);  // seen in front within a sampling period, under the strips
  EXPECT_EQ(tracker.state(), State::Known);
  EXPECT_EQ(tracker.id(), again);
  EXPECT_FALSE(lost());
  h.desk.set_foreground(again);
  h.desk.clear_key_events();
  h.desk.advance(1000);
  EXPECT_TRUE(f11_only_into(again)) << "the presses did not resume in the restarted game";
  EXPECT_TRUE(h.desk.hotkey_registered(0, kVkTab));

  struct Behind {
    const char* what;
    const char* program;  // another program's window behind the strips; none: the desktop
  };
  const Behind cases[] = {{"a browser", "Browser"}, {"the bare desktop", nullptr}};
  WindowId closing = again;
  for (const Behind& c : cases) {
    WindowId behind = 0;
    if (c.program) {
      behind = h.desk.add_external_window(c.program, kGameRect);
      h.desk.activate_window(closing);  // the game above it, in front
    }
    h.desk.close_external_window(closing);
    h.desk.set_foreground(behind ? behind : editor);
    const WindowId front = h.desk.foreground();
    EXPECT_EQ(tracker.state(), State::Lost) << c.what;
    EXPECT_TRUE(lost()) << c.what;
    h.desk.restart_taskbar();
    EXPECT_TRUE(lost()) << c.what << ": the icon came back without its tip";
    h.desk.clear_key_events();
    drain_hp(rgb(60, 60, 60));
    h.desk.advance(3000);
    EXPECT_TRUE(h.desk.key_events().empty()) << c.what << ": a potion key went out";
    EXPECT_EQ(h.panel().sLabel3.color(), rgb(60, 60, 60)) << c.what << ": the swatches stopped";
    EXPECT_TRUE(active()) << c.what << ": monitoring changed";
    h.desk.press_key(kVkTab);
    EXPECT_EQ(h.desk.typed_into(front).back(), kVkTab) << c.what << ": Tab was taken";
    EXPECT_TRUE(active()) << c.what;
    drain_hp();
    closing = behind;
  }

  // Back: the game starts elsewhere and the strip is dropped on it.
  const Rect elsewhere{1000, 100, 1600, 700};
  h.desk.set_external_rect(editor, {0, 0, 1, 1});
  const WindowId back = h.desk.add_external_window("GameClass", elsewhere);
  h.desk.set_foreground(back);
  EXPECT_EQ(tracker.state(), State::Lost) << "not under the strips yet";
  EXPECT_TRUE(h.desk.hotkey_registered(0, kVkTab)) << "its program in front holds the keys";
  const Point tag{hp().bar.left() + 204, hp().bar.top() + 11};
  h.desk.mouse_move(tag.x, tag.y);
  h.desk.mouse_down();
  h.desk.mouse_move(tag.x + 1000, tag.y);
  h.desk.mouse_up();
  EXPECT_EQ(tracker.state(), State::Known);
  EXPECT_EQ(tracker.id(), back);
  EXPECT_EQ(h.desk.foreground(), back) << "the drag took the focus from the game";
  EXPECT_FALSE(lost());
  drain_hp();
  h.desk.clear_key_events();
  h.desk.advance(1000);
  EXPECT_TRUE(f11_only_into(back));
}

// Whatever else lies under one strip, the game under another stays the
// game: a second channel ticked, Ctrl+L, the strips shown again.
TEST_F(GameKeys, AnotherProgramUnderOneStripNeverTakesTheGame) {
  const Rect around_panel{h.panel().left() - 50, h.panel().top() - 100, h.panel().left() + 400,
                          h.panel().top()};
  const WindowId browser = h.desk.add_external_window("Browser", around_panel);
  h.desk.set_foreground(game);
  h.desk.press_key(kVkTab);
  ASSERT_TRUE(active());
  drain_hp();
  struct Case {
    const char* what;
    std::function<void()> act;
    bool ticks_cp = false;
  };
  const Case cases[] = {
      {"CP ticked over the browser",
       [&] {
         h.click(h.panel().cp_no_ch);
         h.desk.set_foreground(game);
       },
       true},
      {"Ctrl+L", [&] { h.desk.press_key(kVkL, kModControl); }},
      {"the strips shown again",
       [&] {
         h.click(h.panel().Image9);
         h.click(h.panel().Image10);
         h.desk.set_foreground(game);
       }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(h.p.monitor->game().id(), game) << c.what;
    if (c.ticks_cp) {
      const Point cp = h.p.monitor->channel(kCP).bar.sample_point();
      ASSERT_EQ(h.first.other_window_at(cp.x, cp.y), browser)
          << "the CP strip is not over the browser";
      // Saved with CP there, so that Ctrl+L lays it over the browser again.
      h.desk.press_key(kVkS, kModControl);
    }
    h.desk.clear_key_events();
    h.desk.advance(1000);
    EXPECT_GT(h.press_count(kVkF11), 0) << c.what << ": no potion into the game";
    for (const auto& e : h.desk.key_events()) EXPECT_EQ(e.focus, game) << c.what;
    const bool was = active();
    h.desk.press_key(kVkTab);
    EXPECT_NE(active(), was) << c.what << ": Tab did not toggle";
    h.desk.advance(400);
    h.desk.press_key(kVkTab);
    EXPECT_EQ(active(), was) << c.what;
    h.desk.advance(400);
  }
}

TEST_F(GameKeys, AGameMovedAwayFromTheStripsTakesCtrlLWhichLaysThemOverIt) {
  h.desk.press_key(kVkTab);
  drain_hp();
  // The player moves the game's window, clear of the editor: no strip lies
  // over it any more.
  const Rect moved{1620, 300, 1920, 900};
  h.desk.set_external_rect(game, moved);
  h.desk.clear_key_events();
  h.desk.advance(2000);
  EXPECT_TRUE(h.desk.key_events().empty()) << "potions went to a game the strips no longer read";
  EXPECT_EQ(h.p.monitor->game().state(), GameWindow::State::Lost);
  EXPECT_NE(h.desk.tray().tip.find("Игра не найдена"), std::string::npos);
  // Its keys are still Barkeep's in it: Ctrl+L lays the strips over it again.
  EXPECT_TRUE(h.desk.hotkey_registered(kModControl, kVkL));
  h.desk.press_key(kVkL, kModControl);
  EXPECT_EQ(hp().bar.left(), moved.left + 100);
  EXPECT_EQ(h.p.monitor->game().state(), GameWindow::State::Known);
  EXPECT_EQ(h.desk.tray().tip.find("Игра не найдена"), std::string::npos);
  drain_hp();
  h.desk.advance(1000);
  EXPECT_GT(h.press_count(kVkF11), 0);
  for (const auto& e : h.desk.key_events()) EXPECT_EQ(e.focus, game);
}

TEST_F(GameKeys, HiddenStripsStillMarkTheGame) {
  h.click(h.panel().Image9);  // the strips hidden: a purely visual choice
  ASSERT_FALSE(hp().bar.visible());
  h.desk.set_foreground(game);
  h.desk.press_key(kVkTab);
  drain_hp();
  h.desk.set_foreground(editor);
  h.desk.advance(2000);
  EXPECT_EQ(h.press_count(kVkF11), 0);
  EXPECT_FALSE(h.desk.hotkey_registered(0, kVkTab));
  h.desk.set_foreground(game);
  h.desk.advance(1000);
  EXPECT_GT(h.press_count(kVkF11), 0);
}

TEST_F(GameKeys, AStripDroppedOnAnotherWindowMakesThatWindowTheGame) {
  const Point tag{hp().bar.left() + 204, hp().bar.top() + 11};
  h.desk.mouse_move(tag.x, tag.y);
  h.desk.mouse_down();
  h.desk.mouse_move(tag.x + 1000, tag.y + 100);
  h.desk.mouse_up();
  EXPECT_EQ(h.p.monitor->game().id(), editor);
  // The strip took no focus: the window in front is still the one before the drag.
  EXPECT_EQ(h.desk.foreground(), game);
  // The editor is the game now.
  h.desk.set_foreground(editor);
  EXPECT_TRUE(h.desk.hotkey_registered(0, kVkTab));
  h.desk.set_foreground(game);
  EXPECT_FALSE(h.desk.hotkey_registered(0, kVkTab));
}

TEST_F(GameKeys, AnElevatedGameGetsOneErrorBoxInsteadOfKeys) {
  h.desk.set_elevated(game, true);
  h.desk.set_foreground(game);
  h.desk.press_key(kVkL, kModControl);  // found again, elevated now
  h.desk.press_key(kVkTab);
  drain_hp();
  h.desk.advance(3000);
  EXPECT_TRUE(h.desk.key_events().empty());
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_NE(h.desk.message_boxes()[0].text.find("Запустите Barkeep тоже от имени администратора."),
            std::string::npos);
  EXPECT_TRUE(h.app.running());
}

TEST_F(GameKeys, ASecondStartRaisesTheFirstPanelAndEnds) {
  h.hover(h.panel().Image1);  // the help picture: the panel hides
  h.click(h.panel().Image2);
  ASSERT_FALSE(h.panel().visible());
  h.desk.set_foreground(game);
  const std::size_t windows = h.desk.windows().size();

  SimProcess second(h.desk);
  App copy(second);
  second.attach(copy);
  copy.start();
  EXPECT_FALSE(copy.running());
  EXPECT_EQ(h.desk.windows().size(), windows) << "the second copy made windows";
  EXPECT_EQ(h.desk.hotkeys().size(), 4u);
  EXPECT_TRUE(h.panel().visible());
  EXPECT_EQ(h.desk.foreground(), h.panel().handle());
  EXPECT_TRUE(h.desk.tray().present);
  EXPECT_EQ(h.desk.tray().adds, 1);
}

// A game started after Barkeep, clicked into: the desktop tells only of the
// focus change, the foreground change comes late or never (as under Wine).
// The Ctrl+L pressed in it makes it the game in front at once: the keys stay
// held for it, Tab toggles and the potions reach it.
TEST(GameForeground, AGameInFrontNoEventToldOfKeepsTheKeysAfterCtrlL) {
  Harness h(Options::with_config(profile("")));
  h.skip_logo();
  h.desk.fill_desktop(0, 0, 1920, 1080, kFull);
  const WindowId editor = h.desk.add_external_window("Notepad", kEditorRect);
  h.desk.set_foreground(editor);
  h.desk.advance(10000);
  const WindowId game = h.desk.add_external_window("GameClass", kGameRect);
  h.desk.set_foreground_unreported(game);
  h.desk.press_key(kVkL, kModControl);
  ASSERT_EQ(h.p.monitor->game().id(), game);
  EXPECT_TRUE(h.p.Form6->Image2.visible());
  for (const unsigned vk : {kVkTab, kVkEscape}) EXPECT_TRUE(h.desk.hotkey_registered(0, vk));
  EXPECT_TRUE(h.desk.hotkey_registered(kModControl, kVkL));
  h.desk.press_key(kVkTab);
  EXPECT_TRUE(h.panel().Image4.visible());
  const Point s = h.p.monitor->channel(kHP).bar.sample_point();
  h.desk.fill_desktop(s.x, s.y, 1, 1, kDrained);
  h.desk.advance(1000);
  EXPECT_GT(h.press_count(kVkF11), 0);
  for (const auto& e : h.desk.key_events()) EXPECT_EQ(e.focus, game);
  h.desk.advance(700);
  h.desk.press_key(kVkL, kModControl);
  EXPECT_TRUE(h.p.Form6->visible()) << "the second Ctrl+L shows its notice";
  EXPECT_TRUE(h.desk.typed_into(game).empty());
}

TEST(GameForeground, StartUpLeavesTheGameInFrontAndAskedWindowsComeForward) {
  Options later;
  later.start = false;
  Harness h(later);
  const WindowId game = h.desk.add_external_window("GameClass", kGameRect);
  h.desk.set_foreground(game);
  h.start();
  h.skip_logo();
  EXPECT_EQ(h.desk.foreground(), game) << "start-up took the focus from the game";

  // The help window comes to the front; so does the panel from the tray icon.
  h.hover(h.panel().Image1);
  h.click(h.panel().Image2);
  EXPECT_EQ(h.desk.foreground(), h.p.Form5->handle());
  h.desk.set_foreground(game);
  h.desk.tray_event(TrayEvent::LeftDown);
  h.desk.tray_event(TrayEvent::LeftUp);
  EXPECT_TRUE(h.panel().visible());
  EXPECT_EQ(h.desk.foreground(), h.panel().handle());
  // A click on the icon while the panel shows changes nothing.
  h.desk.set_foreground(game);
  h.desk.tray_event(TrayEvent::LeftDown);
  h.desk.tray_event(TrayEvent::LeftUp);
  EXPECT_EQ(h.desk.foreground(), game);

  // The restore command shows the main window and brings the panel forward.
  h.p.Form1->hide();
  h.desk.restore_app();
  EXPECT_TRUE(h.p.Form1->visible());
  EXPECT_EQ(h.desk.foreground(), h.panel().handle());
}

}  // namespace
}  // namespace bk::test
