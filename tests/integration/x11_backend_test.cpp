// The X11 backend on a real display (run by with_desktop.sh under Xvfb,
// openbox and trayer): what the core relies on from each platform call.
// Every wait is for a condition, with a deadline that BARKEEP_DEADLINE_SCALE
// stretches on a slow machine (see tests/lib/desktop.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/x11/x11_platform.h"

namespace bk {
namespace {

// `ms` times the deadline scale of the end-to-end tests.
std::int64_t deadline_ms(std::int64_t ms) {
  const char* scale = std::getenv("BARKEEP_DEADLINE_SCALE");
  const double k = scale != nullptr ? std::atof(scale) : 1.0;
  return k > 0 ? static_cast<std::int64_t>(static_cast<double>(ms) * k) : ms;
}

// Records what the backend reports and runs the loop until a condition holds.
class RecordingHost : public Host {
 public:
  struct Mouse {
    WindowId w;
    MouseButton b;
    Point at;
    bool down;
  };

  void on_time(std::int64_t now_ms) override {
    if (start_ < 0) start_ = now_ms;
    now_ = now_ms;
    ++time_reports;
  }
  std::optional<std::int64_t> next_deadline() const override {
    return start_ < 0 ? std::nullopt : std::optional<std::int64_t>(now_ + 20);
  }
  bool running() const override {
    return !(until_ && until_()) && (start_ < 0 || now_ - start_ < limit_ms_);
  }
  void on_mouse_down(WindowId w, MouseButton b, Point at, unsigned) override {
    mouse.push_back({w, b, at, true});
  }
  void on_mouse_up(WindowId w, MouseButton b, Point at, unsigned) override {
    mouse.push_back({w, b, at, false});
  }
  void on_mouse_move(WindowId, Point, unsigned) override {}
  void on_mouse_wheel(WindowId, int delta, Point, unsigned) override { wheel.push_back(delta); }
  void on_close_request(WindowId) override {}
  void on_moved(WindowId, Point) override {}
  void on_expose(WindowId) override {}
  void on_hotkey(WindowId w, int id) override { hotkeys.emplace_back(w, id); }
  void on_tray(TrayEvent e) override { tray.push_back(e); }
  void on_key(WindowId w, unsigned vk, bool down) override { keys.push_back({w, vk, down}); }
  void on_foreground(WindowId w) override { foreground.push_back(w); }
  void on_second_instance() override { ++second_instances; }

  // Runs `p`'s loop until `done` holds or the deadline (`limit_ms`, scaled)
  // passes.
  bool run_until(X11Platform& p, std::function<bool()> done, std::int64_t limit_ms = 10000) {
    until_ = std::move(done);
    limit_ms_ = deadline_ms(limit_ms);
    start_ = -1;
    p.run(*this);
    return until_();
  }
  // Runs `p`'s loop until it has handled every event that came before.
  void settle(X11Platform& p) {
    const int until = time_reports + 2;
    run_until(p, [this, until] { return time_reports >= until; });
  }
  // Runs `p`'s loop for `ms` (an action's own length, such as holding a key).
  void run_for(X11Platform& p, std::int64_t ms) {
    until_ = [this, ms] { return start_ >= 0 && now_ - start_ >= ms; };
    limit_ms_ = ms + 1000;
    start_ = -1;
    p.run(*this);
  }

  struct Key {
    WindowId w;
    unsigned vk;
    bool down;
  };
  std::vector<Mouse> mouse;
  std::vector<int> wheel;
  std::vector<std::pair<WindowId, int>> hotkeys;
  std::vector<TrayEvent> tray;
  std::vector<Key> keys;
  std::vector<WindowId> foreground;
  int second_instances = 0;
  int time_reports = 0;

 private:
  std::function<bool()> until_;
  std::int64_t limit_ms_ = 3000;
  std::int64_t start_ = -1;
  std::int64_t now_ = 0;
};

// Runs xdotool with `args` (a user's pointer) and waits for it.
void xdotool(std::vector<std::string> args) {
  std::vector<char*> argv;
  std::string program = "xdotool";
  argv.push_back(program.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
}

WindowDesc desc(const char* cls, int left, int top, int w, int h) {
  WindowDesc d;
  d.class_name = cls;
  d.caption = cls;
  d.left = left;
  d.top = top;
  d.width = w;
  d.height = h;
  return d;
}

// Creates, fills and shows a window; returns once its centre is on screen.
WindowId shown(X11Platform& p, RecordingHost& host, const WindowDesc& d, Color fill) {
  const WindowId w = p.create_window(d);
  p.present(w, Bitmap(d.width, d.height, opaque(fill)));
  p.show_window(w, true);
  const int x = d.left + d.width / 2;
  const int y = d.top + d.height / 2;
  EXPECT_TRUE(host.run_until(p, [&] { return p.read_pixel(x, y) == fill; }))
      << d.class_name << " did not come on screen";
  return w;
}

TEST(X11Backend, AtomsAreStableSixteenBitIdsPerName) {
  X11Platform p;
  const std::uint16_t a = p.global_add_atom("Hotkey1");
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(p.global_add_atom("Hotkey1"), a);
  EXPECT_EQ(p.global_add_atom("HOTKEY1"), a);
  EXPECT_NE(p.global_add_atom("Hotkey2"), a);
}

TEST(X11Backend, HotkeyTakenByAnotherClientFailsToRegister) {
  X11Platform first;
  X11Platform second;
  const WindowId w1 = first.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  const WindowId w2 = second.create_window(desc("HotkeyOther", 0, 0, 10, 10));
  EXPECT_TRUE(first.register_hotkey(w1, 0xC001, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(second.register_hotkey(w2, 0xC001, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(first.register_hotkey(w1, 0xC002, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(first.register_hotkey(w1, 0xC003, 0, 0xFF));  // no such key
  // A failed registration leaves nothing behind: the combination stays free elsewhere.
  EXPECT_TRUE(second.register_hotkey(w2, 0xC004, kModControl | kModAlt, kVkS));
}

TEST(X11Backend, HotkeyReachesItsWindowWhateverTheLockKeys) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId w = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  ASSERT_TRUE(p.register_hotkey(w, 0xC007, kModControl, kVkS));
  ASSERT_TRUE(p.register_hotkey(w, 0xC008, 0, 123));  // F12 alone
  auto press = [&](unsigned vk) {
    keyboard.key_event(vk, false);
    keyboard.key_event(vk, true);
  };
  keyboard.key_event(17, false);  // Ctrl
  press(kVkS);
  keyboard.key_event(17, true);
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 1; }));
  EXPECT_EQ(host.hotkeys[0], std::make_pair(w, 0xC007));

  press(144);  // Num Lock on
  press(20);   // Caps Lock on
  press(123);
  press(144);
  press(20);
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
  EXPECT_EQ(host.hotkeys[1], std::make_pair(w, 0xC008));
}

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

TEST(X11Backend, ColourKeyShowsAndPassesClicksToWhatLiesBelow) {
  X11Platform p;
  RecordingHost host;
  const WindowId below = shown(p, host, desc("Below", 200, 200, 120, 60), rgb(0, 160, 0));
  WindowDesc d = desc("Strip", 210, 210, 100, 40);
  d.color_key = true;
  d.topmost = true;
  const WindowId strip = p.create_window(d);
  Bitmap frame(100, 40, opaque(kMaroon));
  fill_rect(frame, 0, 0, 10, 40, opaque(rgb(0, 0, 200)));
  p.present(strip, frame);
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

TEST(X11Backend, KeysReachTheFocusedWindowAsVirtualKeys) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("KeyTarget", 100, 400, 80, 40), rgb(9, 9, 9));
  p.activate_window(w);
  ASSERT_TRUE(host.run_until(p, [&] { return p.foreground_window() == w; }));
  keyboard.key_event(kVkF11, false);
  keyboard.key_event(kVkF11, true);
  ASSERT_TRUE(host.run_until(p, [&] { return host.keys.size() >= 2; }));
  EXPECT_EQ(host.keys[0].w, w);
  EXPECT_EQ(host.keys[0].vk, kVkF11);
  EXPECT_TRUE(host.keys[0].down);
  EXPECT_FALSE(host.keys[1].down);
}

TEST(X11Backend, WindowAtAPointIsTheTopmostOtherProgramsWithTheForegroundsId) {
  X11Platform p;
  X11Platform game;
  X11Platform editor;
  RecordingHost host;
  RecordingHost game_host;
  const WindowId g = shown(game, game_host, desc("Game", 200, 200, 300, 200), rgb(0, 90, 0));
  const WindowId e = shown(editor, game_host, desc("Editor", 400, 250, 200, 100), rgb(90, 0, 0));
  WindowDesc strip = desc("Strip", 220, 220, 60, 20);
  strip.topmost = true;
  const WindowId ours = shown(p, host, strip, rgb(0, 0, 90));
  EXPECT_EQ(p.other_window_at(230, 230), g) << "our strip lies above, the game below it";
  EXPECT_EQ(p.other_window_at(450, 300), e) << "the editor, raised last, covers the game";
  EXPECT_EQ(p.other_window_at(300, 350), g);
  EXPECT_EQ(p.other_window_at(50, 50), 0u) << "the bare desktop";
  EXPECT_EQ(game.other_window_at(230, 230), ours) << "to the game, our strip is another program's";

  // The foreground changes come as events, with the same ids.
  game.activate_window(g);
  ASSERT_TRUE(
      host.run_until(p, [&] { return !host.foreground.empty() && host.foreground.back() == g; }));
  EXPECT_EQ(p.foreground_window(), g);
  editor.activate_window(e);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == e; }));
  EXPECT_EQ(p.foreground_window(), e);
  Rect r;
  EXPECT_TRUE(p.window_rect(g, r));
  game.destroy_window(g);
  game_host.settle(game);
  EXPECT_TRUE(host.run_until(p, [&] { return !p.window_rect(g, r); })) << "a closed window is gone";
  EXPECT_EQ(p.other_window_at(230, 230), 0u);
}

TEST(X11Backend, AReleasedHotkeyReachesTheWindowInFrontAndCanBeHadAgain) {
  X11Platform p;
  X11Platform editor;
  X11Platform keyboard;
  RecordingHost host;
  RecordingHost editor_host;
  const WindowId owner = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  const WindowId e = shown(editor, editor_host, desc("Editor", 100, 400, 80, 40), rgb(9, 9, 9));
  editor.activate_window(e);
  ASSERT_TRUE(editor_host.run_until(editor, [&] { return editor.foreground_window() == e; }));
  auto ctrl_s = [&] {
    keyboard.key_event(17, false);
    keyboard.key_event(kVkS, false);
    keyboard.key_event(kVkS, true);
    keyboard.key_event(17, true);
  };
  ASSERT_TRUE(p.register_hotkey(owner, 0xC003, kModControl | kModNoRepeat, kVkS));
  ctrl_s();
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 1; }));
  p.unregister_hotkey(owner, 0xC003);
  ctrl_s();
  ASSERT_TRUE(editor_host.run_until(editor, [&] {
    for (const auto& k : editor_host.keys)
      if (k.vk == kVkS && k.down) return true;
    return false;
  }));
  host.settle(p);
  EXPECT_EQ(host.hotkeys.size(), 1u) << "a released combination still reached us";
  ASSERT_TRUE(p.register_hotkey(owner, 0xC003, kModControl | kModNoRepeat, kVkS));
  ctrl_s();
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
}

TEST(X11Backend, AHeldHotkeyReportsOnceUnlessItAsksForRepeats) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  ASSERT_TRUE(p.register_hotkey(owner, 1, kModNoRepeat, kVkF12));
  ASSERT_TRUE(p.register_hotkey(owner, 2, 0, kVkF11));
  const auto count = [&](int id) {
    return std::count_if(host.hotkeys.begin(), host.hotkeys.end(),
                         [id](const auto& h) { return h.second == id; });
  };
  // The server repeats a held key after its delay: F11, registered without
  // kModNoRepeat, reports each repeat.
  keyboard.key_event(kVkF11, false);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(host.run_until(p, [&] { return count(2) > 3; })) << "the held key did not repeat";
  const auto held = std::chrono::steady_clock::now() - t0;
  keyboard.key_event(kVkF11, true);
  host.settle(p);
  // F12 held as long: one report.
  keyboard.key_event(kVkF12, false);
  host.run_for(p, std::chrono::duration_cast<std::chrono::milliseconds>(held).count() + 200);
  keyboard.key_event(kVkF12, true);
  host.settle(p);
  EXPECT_EQ(count(1), 1);
  // Pressed again after the release, it reports again.
  keyboard.key_event(kVkF12, false);
  keyboard.key_event(kVkF12, true);
  ASSERT_TRUE(host.run_until(p, [&] { return count(1) == 2; }));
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
  X11Platform p;
  X11Platform game;
  X11Platform editor;
  RecordingHost host;
  RecordingHost other_host;
  const WindowId g = shown(game, other_host, desc("Game", 200, 200, 300, 200), rgb(0, 90, 0));
  const WindowId e = shown(editor, other_host, desc("Editor", 400, 250, 200, 100), rgb(90, 0, 0));
  WindowDesc strip = desc("Strip", 220, 220, 60, 20);
  strip.topmost = true;
  shown(p, host, strip, rgb(0, 0, 90));
  EXPECT_EQ(p.other_window_at(230, 230), g);
  EXPECT_EQ(p.other_window_at(450, 300), e);
  EXPECT_EQ(p.other_window_at(50, 50), 0u);

  game.activate_window(g);
  ASSERT_TRUE(
      host.run_until(p, [&] { return !host.foreground.empty() && host.foreground.back() == g; }));
  EXPECT_EQ(p.foreground_window(), g);
  editor.activate_window(e);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == e; }));
  // A window that comes later is followed too.
  X11Platform late;
  RecordingHost late_host;
  const WindowId l = shown(late, late_host, desc("Late", 700, 600, 100, 100), rgb(9, 9, 9));
  host.settle(p);  // its creation seen: the window is watched
  late.activate_window(l);
  ASSERT_TRUE(host.run_until(p, [&] { return host.foreground.back() == l; }));
  EXPECT_EQ(p.other_window_at(750, 650), l);
}

std::string write_wave(const std::string& path, int ms) {
  const int rate = 8000;
  const int samples = rate * ms / 1000;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + samples * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 40) * 100));
  return path;
}

TEST(X11Backend, SoundOpensWavesAndFollowsItsPlayback) {
  X11Platform p;
  RecordingHost host;
  const auto dir =
      std::filesystem::temp_directory_path() / ("bk-x11-sound-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_EQ(p.open_sound((dir / "missing.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The specified file could not be found.");
  std::ofstream((dir / "text.wav").string()) << "not a wave";
  error.clear();
  EXPECT_EQ(p.open_sound((dir / "text.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The file is not a valid wave file.");

  // Long enough that no stall of a busy machine lets it end between two looks.
  auto cue = p.open_sound(write_wave((dir / "cue.wav").string(), 2000), error);
  ASSERT_NE(cue, nullptr);
  EXPECT_EQ(cue->length_ms(), 2000);
  EXPECT_EQ(cue->position_ms(), 0);
  EXPECT_EQ(cue->play(), 0);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() > 0; }));
  const int early = cue->position_ms();
  EXPECT_LT(early, 2000);
  cue->play();  // still sounding: goes on, not from the start
  EXPECT_GE(cue->position_ms(), early);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() == cue->length_ms(); }));
  cue->play();  // at its end nothing sounds until a rewind
  EXPECT_EQ(cue->position_ms(), 2000);
  cue->seek_to_start();
  EXPECT_EQ(cue->position_ms(), 0);
  std::filesystem::remove_all(dir);
}

pid_t start_trayer() {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("trayer", "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
           "--width", "120", "--height", "24", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(X11Backend, TrayIconDocksAndComesBackWhenTheTrayRestarts) {
  X11Platform p;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("TrayOwner", 0, 0, 10, 10));
  Bitmap icon(48, 48, opaque(rgb(0, 180, 60)));
  pid_t trayer = start_trayer();
  // Trayer announces itself with MANAGER: the backend reports a new taskbar.
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  // The icon shows in the tray's corner (bottom right), green.
  const Rect desk = p.desktop_rect();
  auto icon_shown = [&] {
    for (int x = desk.right - 40; x < desk.right; ++x)
      for (int y = desk.bottom - 22; y < desk.bottom - 2; ++y)
        if (p.read_pixel(x, y) == rgb(0, 180, 60)) return true;
    return false;
  };
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));

  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
  host.tray.clear();
  trayer = start_trayer();
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));
  p.tray_delete(owner);
  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
}

}  // namespace
}  // namespace bk
