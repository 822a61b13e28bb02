// Sound cues: when they play, rewinding only at the end, and what a missing
// sound file does (it is reported once and never stops an action).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.h"

namespace bk::test {
namespace {

std::vector<std::string> names(const SimDesktop& d) {
  std::vector<std::string> out;
  for (const auto& s : d.sounds()) out.push_back(std::filesystem::path(s.path).filename().string());
  return out;
}

TEST(Sound, CuesOnlyWhereTheActionsAskForThem) {
  Harness h;
  h.skip_logo();
  TForm4& p = h.panel();
  Channel& hp = h.p.monitor->channel(kHP);
  h.click(hp.off);           // click
  h.click(hp.on);            // silent
  h.click(p.cp300);          // silent
  h.click(p.Image9);         // silent
  h.click(p.Image10);        // silent
  h.desk.press_key(kVkTab);  // tab
  EXPECT_EQ(names(h.desk), (std::vector<std::string>{"mouseclick.wav", "tab.wav"}));
}

TEST(Sound, ACueStillSoundingGoesOnAndOneThatEndedRestarts) {
  Harness h;  // tab.wav lasts 150 ms
  h.skip_logo();
  h.desk.press_key(kVkTab);
  h.desk.advance(100);
  h.panel().MediaPlayer1.Play();  // 100 ms in: not restarted
  h.desk.advance(200);            // played to its end
  h.panel().MediaPlayer1.Play();
  const auto& s = h.desk.sounds();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].from_ms, 0);
  EXPECT_TRUE(s[1].continued);
  EXPECT_EQ(s[1].from_ms, 100);
  EXPECT_FALSE(s[2].continued);
  EXPECT_EQ(s[2].from_ms, 0) << "rewound at the end";
}

TEST(Sound, SoundsAreFoundBesideTheExecutableFromAnyFolder) {
  Harness h;  // the current folder has no res/
  ASSERT_FALSE(std::filesystem::exists("res/tab.wav"));
  EXPECT_TRUE(h.desk.message_boxes().empty());
  EXPECT_TRUE(h.panel().MediaPlayer1.is_open());
  EXPECT_TRUE(h.panel().MediaPlayer2.is_open());
}

TEST(Sound, MissingSoundsAreReportedOnceEachAndNeverStopAnAction) {
  Harness h(Options::without_sounds());
  // One box per file, and start-up goes on: the caption is still drawn.
  ASSERT_EQ(h.desk.message_boxes().size(), 2u);
  EXPECT_EQ(h.desk.message_boxes()[0].title, "Barkeep");
  EXPECT_TRUE(h.desk.message_boxes()[0].text.starts_with("res/tab.wav: Cannot find"))
      << "the box names the file: " << h.desk.message_boxes()[0].text;
  EXPECT_TRUE(h.desk.message_boxes()[1].text.starts_with("res/mouseclick.wav: Cannot find"));
  EXPECT_FALSE(h.desk.window(h.panel().handle())->desc.caption.empty());
  EXPECT_EQ(h.desk.hotkeys().size(), 4u);
  h.skip_logo();
  const WindowId game = h.desk.add_external_window("GameClass", {10, 20, 500, 400});

  Channel& hp = h.p.monitor->channel(kHP);
  h.click(hp.off);
  EXPECT_TRUE(hp.bar.visible()) << "the bar window is still shown";
  h.desk.press_key(kVkTab);
  EXPECT_TRUE(h.panel().Tfixint.enabled()) << "the lock is still set";
  h.desk.set_foreground(game);
  h.desk.press_key(kVkS, kModControl);
  EXPECT_TRUE(h.p.Form6->visible()) << "the notice still appears";
  h.click(h.panel().Image1);  // arms the help picture
  h.hover(h.panel().Image1);
  h.click(h.panel().Image2);
  EXPECT_TRUE(h.p.Form5->visible());
  EXPECT_EQ(h.desk.message_boxes().size(), 2u) << "silent cues raise nothing";
  EXPECT_TRUE(h.desk.sounds().empty());
}

TEST(Sound, Button1RebindsTheClickPlayerToClWav) {
  Harness h;
  h.skip_logo();
  const auto press = [&] { h.p.app.run_handler([&] { h.panel().Button1.click(); }); };
  press();  // no cl.wav anywhere: an error box, the player closed
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_FALSE(h.panel().MediaPlayer2.is_open());
  write_wave(h.dir / "cl.wav", 50);
  press();
  EXPECT_TRUE(h.panel().MediaPlayer2.is_open());
  h.click(h.p.monitor->channel(kCP).off);
  EXPECT_EQ(names(h.desk), (std::vector<std::string>{"cl.wav"}));
}

}  // namespace
}  // namespace bk::test
