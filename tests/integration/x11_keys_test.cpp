// The X11 backend's keys: atoms, global hotkeys (taken, lock keys, released,
// held) and keys pressed for the focused window.
#include "x11_backend_fixture.h"

#include <initializer_list>

namespace bk {
namespace {

// One global hotkey to register: the id it reports under, the modifier mask, and the virtual key.
struct Hotkey {
  int id;
  unsigned modifiers;
  unsigned vk;
};

// Registers each of `keys` for `w`; a refused one fails the test.
void register_all(X11Platform& p, WindowId w, std::initializer_list<Hotkey> keys) {
  // The streamed id names which entry was refused; ASSERT only ends this helper, so callers wrap
  // it in ASSERT_NO_FATAL_FAILURE to stop the test.
  for (const Hotkey& k : keys) ASSERT_TRUE(p.register_hotkey(w, k.id, k.modifiers, k.vk)) << k.id;
}

// Atom ids are at least 0xC000 and are keyed by name without regard to case, so "Hotkey1" and
// "HOTKEY1" share one id.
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
  // The Ctrl+Alt+L combination belongs to `first` from here on.
  EXPECT_TRUE(first.register_hotkey(w1, 0xC001, kModControl | kModAlt, kVkL));
  EXPECT_FALSE(second.register_hotkey(w2, 0xC001, kModControl | kModAlt, kVkL));
  // The combination is refused even for its owner when it comes under a new id, not only for
  // another client.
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
  // Ctrl+S, and F12 alone.
  ASSERT_NO_FATAL_FAILURE(register_all(p, w, {{0xC007, kModControl, kVkS}, {0xC008, 0, 123}}));
  // Each press is a down event followed by an up event, both sent on a separate connection acting
  // as the keyboard.
  auto press = [&](unsigned vk) {
    keyboard.key_event(vk, false);
    keyboard.key_event(vk, true);
  };
  keyboard.key_event(17, false);  // Ctrl
  press(kVkS);
  keyboard.key_event(17, true);
  // The host records hotkeys as (window, id) pairs, and run_until pumps `p` until the count is
  // reached or time runs out.
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 1; }));
  EXPECT_EQ(host.hotkeys[0], std::make_pair(w, 0xC007));

  // Both lock keys are turned on around the F12 press and turned off again afterwards, so a
  // combination is expected to match with lock modifiers added and the keyboard is left as it was.
  press(144);  // Num Lock on
  press(20);   // Caps Lock on
  press(123);
  press(144);
  press(20);
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
  EXPECT_EQ(host.hotkeys[1], std::make_pair(w, 0xC008));
}

TEST(X11Backend, KeysReachTheFocusedWindowAsVirtualKeys) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId w = shown(p, host, desc("KeyTarget", 100, 400, 80, 40), rgb(9, 9, 9));
  p.activate_window(w);
  // Activation alone is not enough: the test also waits for the X input focus, because keys go to
  // whichever window holds the focus.
  ASSERT_TRUE(host.run_until(p, [&] { return p.foreground_window() == w; }));
  ASSERT_TRUE(host.run_until(p, [&] { return input_focus() == w; }))
      << "window " << w << ", X input focus " << input_focus();
  keyboard.key_event(kVkF11, false);
  keyboard.key_event(kVkF11, true);
  // The press and the release each give one record, so at least two are needed before both can be
  // checked.
  ASSERT_TRUE(host.run_until(p, [&] { return host.keys.size() >= 2; }))
      << "window " << w << ", X input focus " << output_of("xdotool getwindowfocus") << ", active "
      << output_of("xdotool getactivewindow");
  EXPECT_EQ(host.keys[0].w, w);
  EXPECT_EQ(host.keys[0].vk, kVkF11);
  EXPECT_TRUE(host.keys[0].down);
  EXPECT_FALSE(host.keys[1].down);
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
  // Once released, Ctrl+S should reach the editor in front as ordinary keys and no longer reach
  // the owner.
  p.unregister_hotkey(owner, 0xC003);
  ctrl_s();
  ASSERT_TRUE(editor_host.run_until(editor, [&] {
    for (const auto& k : editor_host.keys)
      if (k.vk == kVkS && k.down) return true;
    return false;
  }));
  // settle drains late events, so a hotkey still delivered after the release would show up in the
  // count.
  host.settle(p);
  EXPECT_EQ(host.hotkeys.size(), 1u) << "a released combination still reached us";
  // Registering the same id again succeeds, which shows the release freed both the id and the
  // combination.
  ASSERT_TRUE(p.register_hotkey(owner, 0xC003, kModControl | kModNoRepeat, kVkS));
  ctrl_s();
  ASSERT_TRUE(host.run_until(p, [&] { return host.hotkeys.size() == 2; }));
}

TEST(X11Backend, AHeldHotkeyReportsOnceUnlessItAsksForRepeats) {
  X11Platform p;
  X11Platform keyboard;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("HotkeyOwner", 0, 0, 10, 10));
  ASSERT_NO_FATAL_FAILURE(register_all(p, owner, {{1, kModNoRepeat, kVkF12}, {2, 0, kVkF11}}));
  // Counts the reports for one id by matching the second member of each recorded pair.
  const auto count = [&](int id) {
    return std::count_if(host.hotkeys.begin(), host.hotkeys.end(),
                         [id](const auto& h) { return h.second == id; });
  };
  // The server repeats a held key after its delay: F11, registered without
  // kModNoRepeat, reports each repeat.
  keyboard.key_event(kVkF11, false);
  // The time F11 takes to repeat more than three times is measured so that F12 can be held at
  // least that long, plus 200 ms, below.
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
  // Despite being held past the repeat delay, a kModNoRepeat hotkey reports once.
  EXPECT_EQ(count(1), 1);
  // Pressed again after the release, it reports again.
  keyboard.key_event(kVkF12, false);
  keyboard.key_event(kVkF12, true);
  ASSERT_TRUE(host.run_until(p, [&] { return count(1) == 2; }));
}

}  // namespace
}  // namespace bk
