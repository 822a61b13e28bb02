// Which window is the game, as a table: from each state of the tracker,
// one event the player or the desktop brings, then the state, where the
// global keys are held and where the potion keys go.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "scenario/over_game.h"
#include "support/harness.h"

namespace bk::test {
namespace {

using State = GameWindow::State;

// Over the panel, where a channel switched on lays its strip.
Rect above_panel(Harness& h) {
  return {h.panel().left() - 50, h.panel().top() - 100, h.panel().left() + 400, h.panel().top()};
}

// The game (GameClass, or a window with no class of the program "game.bin"),
// an editor beside it and a browser where a switched-on strip lands.
struct World {
  explicit World(bool classless = false, const std::string& config = profile(""))
      : h(Options::with_config(config)), game_class(classless ? "" : "GameClass") {
    h.skip_logo();
    h.desk.fill_desktop(0, 0, 1920, 1080, kFull);
    browser = h.desk.add_external_window("Browser", above_panel(h));
    editor = h.desk.add_external_window("Notepad", kEditorRect);
    game = h.desk.add_external_window(game_class, kGameRect, "game.bin");
    h.desk.set_foreground(game);
    names = {{0, "nothing"}, {browser, "browser"}, {editor, "editor"}, {game, "game"}};
  }

  GameWindow& tracker() { return h.p.monitor->game(); }
  Channel& hp() { return h.p.monitor->channel(kHP); }
  bool active() { return h.panel().Image4.visible(); }
  // A click on the panel, and back into the window that was in front.
  void click(const Control& c) {
    const WindowId front = h.desk.foreground();
    h.click(c);
    h.desk.set_foreground(front);
  }
  std::string name(WindowId w) { return names.count(w) ? names[w] : "another window"; }

  // The player drags HP's strip by its tag until its sample point is at `to`.
  void drop_hp_at(Point to) {
    const Point from = hp().bar.sample_point();
    const Point tag{hp().bar.left() + 204, hp().bar.top() + 11};
    h.desk.mouse_move(tag.x, tag.y);
    h.desk.mouse_down();
    h.desk.mouse_move(tag.x + to.x - from.x, tag.y + to.y - from.y);
    h.desk.mouse_up();
  }
  void ctrl_l_in(WindowId w) {
    h.desk.set_foreground(w);
    h.desk.press_key(kVkL, kModControl);
    h.desk.advance(700);  // the notice goes
  }
  void close_game_with_editor_in_front() {
    h.desk.set_foreground(editor);
    h.desk.close_external_window(game);
  }
  // A new window under the strips, in front.
  WindowId start(const std::string& cls, const std::string& program, const char* label,
                 WindowId as = 0) {
    WindowId w = as;
    if (as != 0) {
      h.desk.add_external_window_as(as, cls, kGameRect, program);
    } else {
      w = h.desk.add_external_window(cls, kGameRect, program);
    }
    names[w] = label;
    h.desk.set_foreground(w);
    return w;
  }

  // Monitoring on, whatever the keys do.
  void monitoring_on() {
    if (!active()) h.p.monitoring->toggle_monitoring();
  }
  // Which windows HP's potion key reached while its bar stayed drained for 1.5 s.
  std::string potions_into() {
    monitoring_on();
    h.desk.clear_key_events();
    const Point s = hp().bar.sample_point();
    h.desk.fill_desktop(s.x, s.y, 1, 1, kDrained);
    h.desk.advance(1500);
    h.desk.fill_desktop(s.x, s.y, 1, 1, kFull);
    std::set<std::string> into;
    for (const auto& e : h.desk.key_events()) into.insert(name(e.focus));
    std::string out;
    for (const std::string& n : into) out += (out.empty() ? "" : "+") + n;
    return out.empty() ? "-" : out;
  }
  bool keys_held() { return h.desk.hotkey_registered(0, kVkTab); }

  Harness h;
  std::string game_class;
  WindowId browser = 0;
  WindowId editor = 0;
  WindowId game = 0;
  std::map<WindowId, std::string> names;
};

// The tracker's states, reached as a player does.
enum class From { NoGame, Known, Lost };
const char* name_of(From f) {
  return f == From::NoGame ? "no game yet" : f == From::Known ? "known" : "lost";
}

void reach(World& w, From f) {
  if (f == From::NoGame) {
    w.click(w.h.panel().hp_no_ch);  // the strip above the panel, over the browser
    ASSERT_EQ(w.tracker().state(), State::None);
    return;
  }
  w.ctrl_l_in(w.game);
  ASSERT_EQ(w.tracker().state(), State::Known);
  if (f == From::Lost) {
    w.close_game_with_editor_in_front();
    ASSERT_EQ(w.tracker().state(), State::Lost);
  }
}

struct Row {
  From from;
  const char* event;
  std::function<void(World&)> act;
  State state;
  const char* game;     // the tracker's window afterwards
  const char* front;    // the window in front afterwards
  bool keys;            // the global keys held for it
  const char* potions;  // where HP's potion key goes
};

TEST(GameTracker, EveryStateWithEveryEvent) {
  const auto onto_game = [](World& w) { w.drop_hp_at({300, 200}); };
  const auto onto_editor = [](World& w) { w.drop_hp_at({1200, 300}); };
  const auto onto_desktop = [](World& w) {
    w.h.desk.set_external_rect(w.browser, {0, 0, 1, 1});
    w.drop_hp_at({1800, 1000});
  };
  const auto editor_forward = [](World& w) { w.h.desk.set_foreground(w.editor); };
  const auto game_forward_untold = [](World& w) {
    w.h.desk.set_foreground(w.editor);
    w.h.desk.set_foreground_unreported(w.game);
  };
  const auto close_game = [](World& w) { w.close_game_with_editor_in_front(); };
  const auto retick_hp = [](World& w) {
    w.click(w.h.panel().hp_ch);
    w.click(w.h.panel().hp_no_ch);
  };
  const auto hide_show = [](World& w) {
    w.click(w.h.panel().Image9);
    w.click(w.h.panel().Image10);
  };
  const auto restarted = [](World& w) {
    if (w.tracker().state() != State::Lost) w.close_game_with_editor_in_front();
    w.start("GameClass", "game.bin", "restarted game");
  };
  const auto reused_id = [](World& w) {
    const WindowId old = w.game;
    if (w.tracker().state() != State::Lost) w.close_game_with_editor_in_front();
    w.start("", "xev", "xev", old);
  };
  const auto ctrl_l_game = [](World& w) { w.ctrl_l_in(w.game); };
  const auto ctrl_l_editor = [](World& w) { w.ctrl_l_in(w.editor); };

  const Row rows[] = {
      // No game yet: the keys everywhere, potions into the window in front.
      {From::NoGame, "nothing", [](World&) {}, State::None, "nothing", "game", true, "game"},
      {From::NoGame, "the editor forward", editor_forward, State::None, "nothing", "editor", true,
       "editor"},
      {From::NoGame, "HP ticked again over the browser", retick_hp, State::None, "nothing", "game",
       true, "game"},
      {From::NoGame, "strips hidden and shown", hide_show, State::None, "nothing", "game", true,
       "game"},
      {From::NoGame, "a strip dropped on the game", onto_game, State::Known, "game", "game", true,
       "game"},
      {From::NoGame, "a strip dropped on the bare desktop", onto_desktop, State::None, "nothing",
       "game", true, "game"},
      {From::NoGame, "Ctrl+L in the game", ctrl_l_game, State::Known, "game", "game", true, "game"},
      // Known.
      {From::Known, "the editor forward", editor_forward, State::Known, "game", "editor", false,
       "-"},
      {From::Known, "the game forward, untold", game_forward_untold, State::Known, "game", "game",
       true, "game"},
      {From::Known, "the game closes", close_game, State::Lost, "nothing", "editor", false, "-"},
      {From::Known, "HP ticked again (its strip by the panel)", retick_hp, State::Lost, "game",
       "game", true, "-"},
      {From::Known, "strips hidden and shown", hide_show, State::Known, "game", "game", true,
       "game"},
      {From::Known, "a strip dropped on the editor", onto_editor, State::Known, "editor", "game",
       false, "-"},
      // Ctrl+L is the editor's own there: no choice.
      {From::Known, "Ctrl+L in the editor", ctrl_l_editor, State::Known, "game", "editor", false,
       "-"},
      {From::Known, "the game restarted", restarted, State::Known, "restarted game",
       "restarted game", true, "restarted game"},
      {From::Known, "xev gets the closed game's id", reused_id, State::Lost, "nothing", "xev",
       false, "-"},
      // Lost: never back to "no game yet", never another program.
      {From::Lost, "nothing", [](World&) {}, State::Lost, "nothing", "editor", false, "-"},
      {From::Lost, "HP unticked and ticked again", retick_hp, State::Lost, "nothing", "editor",
       false, "-"},
      {From::Lost, "strips hidden and shown", hide_show, State::Lost, "nothing", "editor", false,
       "-"},
      {From::Lost, "the game's program back under the strips", restarted, State::Known,
       "restarted game", "restarted game", true, "restarted game"},
      {From::Lost, "xev gets the closed game's id", reused_id, State::Lost, "nothing", "xev", false,
       "-"},
      {From::Lost, "a strip dropped on the editor", onto_editor, State::Known, "editor", "editor",
       true, "editor"},
      {From::Lost, "Ctrl+L in the editor", ctrl_l_editor, State::Lost, "nothing", "editor", false,
       "-"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(name_of(r.from)) + ", " + r.event);
    World w;
    reach(w, r.from);
    w.monitoring_on();
    r.act(w);
    w.h.desk.advance(600);  // one sampling period
    EXPECT_EQ(w.tracker().state(), r.state);
    EXPECT_EQ(w.name(w.tracker().id()), r.game);
    EXPECT_EQ(w.name(w.h.desk.foreground()), r.front);
    EXPECT_EQ(w.keys_held(), r.keys);
    EXPECT_EQ(w.potions_into(), r.potions);
    // Whatever the state, the tray tip says it: "game not found" only while lost.
    const bool says_lost = w.h.desk.tray().tip.find("Игра не найдена") != std::string::npos;
    EXPECT_EQ(says_lost, r.state == State::Lost);
  }
}

// A game whose window has no class is told by its executable: closed and
// started again in its place, it is the game again by itself.
TEST(GameTracker, AGameWithNoClassIsTakenBackAfterARestart) {
  World w(true);
  reach(w, From::Known);
  w.close_game_with_editor_in_front();
  EXPECT_EQ(w.tracker().state(), State::Lost);
  w.start("", "other.bin", "another classless program");
  w.h.desk.advance(600);
  EXPECT_EQ(w.tracker().state(), State::Lost);
  EXPECT_EQ(w.potions_into(), "-");
  w.start("", "game.bin", "restarted game");
  w.h.desk.advance(600);
  EXPECT_EQ(w.tracker().state(), State::Known);
  EXPECT_EQ(w.potions_into(), "restarted game");
}

// The first Ctrl+L after a start takes the window it was pressed in, whatever
// the profile's strips land on: another program under CP, or the bare desktop.
TEST(GameTracker, TheFirstCtrlLTakesTheWindowItWasPressedIn) {
  struct Case {
    const char* what;
    bool cp_on;
    const char* coordinates;  // relative to the game's corner
  };
  const Case cases[] = {
      {"CP over the editor", true, "cp_top=100\ncp_left=1000\nhp_top=100\nhp_left=100\n"},
      {"HP over the bare desktop", false, "hp_top=980\nhp_left=1600\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string config =
        std::string("[cp_hp_mp]\ncp_on=") + (c.cp_on ? "true" : "false") +
        "\nhp_on=true\nmp_on=false\n[colors]\ncp_color=" + colour_text(kFull) +
        "\nhp_color=" + colour_text(kFull) + "\n[coordinate_system]\n" + c.coordinates;
    World w(false, config);
    w.ctrl_l_in(w.game);
    EXPECT_EQ(w.tracker().id(), w.game);
    w.h.desk.press_key(kVkTab);
    EXPECT_TRUE(w.active()) << "Tab in the game did not start monitoring";
    EXPECT_TRUE(w.h.desk.typed_into(w.game).empty());
    w.h.desk.set_foreground(w.editor);
    EXPECT_FALSE(w.keys_held()) << "the editor's keys were taken";
    EXPECT_EQ(w.potions_into(), "-");
  }
}

// A borderless game that stays on top of every other window is still the
// game when another program comes forward, and gets its potions back.
TEST(GameTracker, ATopmostGameStaysTheGame) {
  World w;
  w.h.desk.set_external_topmost(w.game, true);
  reach(w, From::Known);
  w.h.desk.set_foreground(w.editor);
  w.click(w.h.panel().Image9);
  w.click(w.h.panel().Image10);
  EXPECT_EQ(w.tracker().state(), State::Known);
  EXPECT_EQ(w.potions_into(), "-");
  w.h.desk.set_foreground(w.game);
  EXPECT_EQ(w.potions_into(), "game");
}

// Looking under the strips (a walk of the window tree on X11) happens when
// something changed, never on a timer: not while the game is known and
// pressing, not while it is lost, only once for each change.
TEST(GameTracker, NothingIsLookedAtWhileNothingChanges) {
  World w;
  reach(w, From::Known);
  w.monitoring_on();
  const Point s = w.hp().bar.sample_point();
  w.h.desk.fill_desktop(s.x, s.y, 1, 1, kDrained);
  int looks = w.h.desk.window_looks();
  w.h.desk.advance(10000);
  EXPECT_GT(w.h.press_count(kVkF11), 20);
  EXPECT_EQ(w.h.desk.window_looks(), looks) << "looked while pressing into the game";
  w.close_game_with_editor_in_front();
  ASSERT_EQ(w.tracker().state(), State::Lost);
  looks = w.h.desk.window_looks();
  w.h.desk.advance(10000);
  EXPECT_EQ(w.h.desk.window_looks(), looks) << "looked while lost and nothing changed";
  // One change, one look at the one strip.
  w.h.desk.set_foreground(w.browser);
  EXPECT_EQ(w.h.desk.window_looks(), looks + 1);
}

}  // namespace
}  // namespace bk::test
