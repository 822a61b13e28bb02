// Hotkeys: the monitoring switch and its lock, profile save and load
// relative to the game window, and the guard against our own windows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "support/harness.h"

namespace bk::test {
namespace {

constexpr char kSavedExample[] =
    "[cp_hp_mp]\ncp_on=true\nhp_on=false\nmp_on=true\n"
    "[interval]\ncp_int=300\nhp_int=1000\nmp_int=200\n"
    "[colors]\ncp_color=255\nhp_color=128\nmp_color=mp_kod1\n"
    "[coordinate_system]\ncp_lvl=160\nhp_lvl=80\nmp_lvl=72\ncp_top=40\ncp_left=12\n"
    "hp_top=58\nhp_left=12\nmp_top=76\nmp_left=12\n";

class Profiles : public ::testing::Test {
 protected:
  explicit Profiles(Options o = {}) : h(o) {}
  void SetUp() override {
    h.skip_logo();
    game = h.desk.add_external_window("GameClass", {100, 50, 900, 650});
    h.desk.set_foreground(game);
  }
  Channel& channel(int i) { return h.p.monitor->channel(i); }
  int sounds(const char* name) const {
    int n = 0;
    for (const auto& s : h.desk.sounds()) n += s.path.ends_with(name) ? 1 : 0;
    return n;
  }
  // The user clicks into the game (clicks on the panel brought it to the front), then presses.
  void save() {
    h.desk.set_foreground(game);
    h.desk.press_key(kVkS, kModControl);
  }
  int visible_count(int i) {
    int n = 0;
    for (Picture* s : channel(i).selectors) n += s->visible() ? 1 : 0;
    return n;
  }
  void load() {
    h.desk.set_foreground(game);
    h.desk.press_key(kVkL, kModControl);
  }

  Harness h;
  WindowId game = 0;
};

TEST_F(Profiles, HotkeysAreRegisteredInOrderWithTheirAtoms) {
  const auto& keys = h.desk.hotkeys();
  ASSERT_EQ(keys.size(), 4u);
  const unsigned vks[] = {9, 27, 83, 76};
  const unsigned mods[] = {0, 0, 2, 2};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(keys[i].vk, vks[i]);
    // A held key acts once: no hotkey repeats with the keyboard.
    EXPECT_EQ(keys[i].modifiers, mods[i] | kModNoRepeat);
    EXPECT_EQ(keys[i].window, h.panel().handle());
    EXPECT_EQ(keys[i].id, h.first.global_add_atom("Hotkey" + std::to_string(i + 1)));
  }
}

TEST_F(Profiles, TogglePressesWithin300msToggleOnce) {
  TForm4& p = h.panel();
  h.desk.press_key(kVkTab);
  EXPECT_TRUE(p.Image4.visible());
  h.desk.advance(100);
  h.desk.press_key(kVkEscape);  // the other toggle key, inside the lock
  EXPECT_TRUE(p.Image4.visible());
  EXPECT_EQ(sounds("tab.wav"), 1);
  h.desk.advance(200);  // 300 ms after the accepted press
  h.desk.press_key(kVkEscape);
  EXPECT_TRUE(p.Image3.visible());
  EXPECT_EQ(sounds("tab.wav"), 2);
}

TEST_F(Profiles, SaveAndLoadFollowTheGameWindow) {
  TForm4& p = h.panel();
  h.click(channel(kCP).off);
  h.p.Form1->set_position(130, 120);
  p.cp_kod1.set_caption("255");
  save();
  EXPECT_EQ(h.read_config().find("cp_left=30\ncp_top=70") != std::string::npos ||
                h.read_config().find("cp_top=70\ncp_left=30") != std::string::npos,
            true)
      << h.read_config();
  EXPECT_TRUE(h.p.Form6->visible());
  EXPECT_TRUE(h.p.Form6->Image1.visible());
  EXPECT_EQ(sounds("mouseclick.wav"), 2);  // switch-on and save

  h.desk.set_external_rect(game, {400, 300, 1200, 900});
  h.p.Form1->set_position(0, 0);
  load();
  EXPECT_EQ(h.p.Form1->left(), 430);
  EXPECT_EQ(h.p.Form1->top(), 370);
  EXPECT_TRUE(h.p.Form6->Image2.visible());
}

TEST_F(Profiles, SaveWritesTheEighteenKeysInOrderAndTwiceIsByteIdentical) {
  h.click(channel(kCP).off);
  h.click(channel(kMP).off);
  h.click(*channel(kHP).selectors[1]);  // 1000
  h.click(*channel(kMP).selectors[2]);  // 1000 -> 2000
  h.click(*channel(kMP).selectors[3]);  // -> 5000
  h.click(*channel(kMP).selectors[4]);  // -> 200
  h.panel().cp_kod1.set_caption("255");
  h.panel().hp_kod1.set_caption("128");
  h.p.Form1->set_position(112, 90);
  h.p.Form2->set_position(112, 108);
  h.p.Form3->set_position(112, 126);
  save();
  EXPECT_EQ(h.read_config(), kSavedExample);
  save();
  EXPECT_EQ(h.read_config(), kSavedExample);
}

TEST_F(Profiles, LoadAppliesEverySettingAndLeavesMonitoringAlone) {
  std::ofstream(h.config_path()) << kSavedExample;
  TForm4& p = h.panel();
  h.click(p.Image9);  // bars hidden before the load
  load();
  EXPECT_TRUE(channel(kCP).switched_on());
  EXPECT_FALSE(channel(kHP).switched_on());
  EXPECT_TRUE(channel(kMP).switched_on());
  EXPECT_TRUE(h.p.Form1->visible());
  EXPECT_FALSE(h.p.Form2->visible());
  EXPECT_TRUE(h.p.Form3->visible());
  EXPECT_TRUE(p.Image10.visible()) << "the show-bars picture stays as it was";
  EXPECT_EQ(p.F11.interval(), 1000);
  EXPECT_EQ(p.F12.interval(), 200);
  EXPECT_TRUE(p.mp200.visible());
  EXPECT_EQ(p.cp_kod1.caption(), "255");
  EXPECT_EQ(p.sLabel2.color(), rgb(255, 0, 0));
  EXPECT_EQ(p.mp_kod1.caption(), "mp_kod1");
  EXPECT_EQ(p.sLabel6.color(), 0u);
  EXPECT_EQ(h.p.Form3->Image2.left(), 72);
  EXPECT_EQ(h.p.Form3->left(), 112);
  EXPECT_EQ(h.p.Form3->top(), 126);
  EXPECT_TRUE(p.Image3.visible()) << "monitoring stays paused";
}

// A load with nothing to load would wipe the set-up on the screen: it changes
// nothing and says why, naming the file.
TEST_F(Profiles, LoadWithNoProfileInTheFileChangesNothing) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: no file at all
  };
  const Case cases[] = {
      {"no file", nullptr},
      {"an empty file", ""},
      {"only the toggle keys and options",
       "[key activation]\nbutton_1=9\n[options]\nsample_ms=250\n"},
      {"a profile section with no key", "[cp_hp_mp]\n[coordinate_system]\n; cp_lvl=100\n"},
  };
  TForm4& p = h.panel();
  h.click(channel(kHP).off);
  h.click(*channel(kHP).selectors[1]);  // 1000
  h.p.Form2->set_position(300, 400);
  p.hp_kod1.set_caption("255");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(h.config_path());
    if (c.file) std::ofstream(h.config_path(), std::ios::binary) << c.file;
    const std::size_t boxes = h.desk.message_boxes().size();
    const int clicks = sounds("mouseclick.wav");
    load();
    ASSERT_EQ(h.desk.message_boxes().size(), boxes + 1);
    EXPECT_EQ(h.desk.message_boxes().back().text,
              "В " + h.config_path() +
                  " нет сохранённой настройки: ничего не загружено. Настройте полоски и нажмите "
                  "Ctrl+S в игре.");
    EXPECT_FALSE(h.p.Form6->visible()) << "no notice";
    EXPECT_EQ(sounds("mouseclick.wav"), clicks) << "no sound";
    EXPECT_TRUE(channel(kHP).switched_on());
    EXPECT_TRUE(h.p.Form2->visible());
    EXPECT_EQ(h.p.Form2->left(), 300);
    EXPECT_EQ(h.p.Form2->top(), 400);
    EXPECT_EQ(p.F11.interval(), 1000);
    EXPECT_TRUE(p.hp1000.visible());
    EXPECT_EQ(p.hp_kod1.caption(), "255");
    EXPECT_FALSE(channel(kCP).switched_on());
    EXPECT_EQ(c.file != nullptr, std::filesystem::exists(h.config_path()))
        << "a load writes nothing";
  }
  // One key of the profile is a profile: the rest load as their defaults.
  std::ofstream(h.config_path(), std::ios::binary) << "[interval]\nhp_int=2000\n";
  load();
  EXPECT_EQ(p.F11.interval(), 2000);
  EXPECT_FALSE(channel(kHP).switched_on());
  EXPECT_EQ(h.p.Form2->left(), 100);
  EXPECT_TRUE(h.p.Form6->Image2.visible());
}

// Every save that changes config.ini keeps the file it replaces as config.ini.bak, so a
// save over the wrong set-up can be undone by copying it back.
TEST_F(Profiles, ASaveKeepsTheFormerFileAsBak) {
  namespace fs = std::filesystem;
  const fs::path bak = h.dir / "config.ini.bak";
  const auto read = [](const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  struct Step {
    const char* what;
    std::function<void()> change;  // before the save
    bool bak_renewed;              // the former config.ini is now the .bak
  };
  const std::string hand = std::string("[key activation]\r\nbutton_1=112\r\n") + kSavedExample;
  const Step steps[] = {
      {"the first save makes the file", [] {}, false},
      {"the same set-up again changes nothing", [] {}, false},
      {"a changed set-up", [&] { h.click(channel(kMP).off); }, true},
      {"another change", [&] { h.p.Form1->set_position(140, 90); }, true},
      {"a hand-edited file", [&] { std::ofstream(h.config_path(), std::ios::binary) << hand; },
       true},
  };
  h.click(channel(kCP).off);
  std::string before_bak;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const bool existed = fs::exists(h.config_path());
    const std::string former = existed ? h.read_config() : "";
    before_bak = fs::exists(bak) ? read(bak) : "<none>";
    save();
    ASSERT_TRUE(h.desk.message_boxes().empty()) << h.desk.message_boxes()[0].text;
    if (s.bak_renewed) {
      EXPECT_EQ(read(bak), former);
    } else {
      EXPECT_EQ(fs::exists(bak) ? read(bak) : "<none>", before_bak);
    }
    h.desk.advance(700);
  }
  // The hand-edited file is back by copying the .bak over config.ini.
  fs::copy_file(bak, h.config_path(), fs::copy_options::overwrite_existing);
  EXPECT_EQ(h.read_config(), hand);
  load();
  EXPECT_EQ(h.panel().hp1000.visible(), true);
  EXPECT_FALSE(channel(kHP).switched_on());
}

// A .bak that cannot be written (a folder in its place) fails the save before
// config.ini changes: the old profile is never lost.
TEST_F(Profiles, ABakThatCannotBeWrittenFailsTheSaveAndKeepsTheFile) {
  namespace fs = std::filesystem;
  std::ofstream(h.config_path(), std::ios::binary) << kSavedExample;
  fs::create_directory(h.dir / "config.ini.bak");
  h.click(channel(kHP).off);
  const int clicks = sounds("mouseclick.wav");
  save();
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_EQ(h.desk.message_boxes()[0].text, "Unable to write to " + h.config_path() + ".bak.");
  EXPECT_EQ(h.read_config(), kSavedExample);
  EXPECT_EQ(sounds("mouseclick.wav"), clicks);
  EXPECT_FALSE(h.p.Form6->visible());
  EXPECT_TRUE(fs::is_directory(h.dir / "config.ini.bak"));
}

TEST_F(Profiles, TrickyStoredValues) {
  std::ofstream(h.config_path()) << "[cp_hp_mp]\ncp_on=True\nhp_on=true\n"
                                    "[interval]\nhp_int=250\nmp_int=0\ncp_int=80px\n"
                                    "[colors]\ncp_color=4294967295\nhp_color=0x50\n"
                                    "[coordinate_system]\ncp_lvl=$50\nhp_lvl=5\nmp_lvl=900\n";
  TForm4& p = h.panel();
  load();
  EXPECT_FALSE(channel(kCP).switched_on()) << "only the exact text true";
  EXPECT_TRUE(channel(kHP).switched_on());
  EXPECT_EQ(p.F11.interval(), 250);
  for (Picture* s : channel(kHP).selectors) EXPECT_FALSE(s->visible());
  EXPECT_EQ(p.F10.interval(), 300);
  EXPECT_EQ(p.cp_kod1.caption(), "4294967295");
  EXPECT_EQ(p.sLabel2.color(), 0u) << "beyond the signed 32-bit range";
  EXPECT_EQ(p.hp_kod1.caption(), "0x50");
  EXPECT_EQ(p.sLabel4.color(), 80u);
  EXPECT_EQ(h.p.Form1->Image2.left(), 80);
  EXPECT_EQ(h.p.Form2->Image2.left(), 5) << "applied unchanged";
  EXPECT_EQ(h.p.Form3->Image2.left(), 900);
  // Period 0 never presses. The potion keys go into the game: back to it
  // after the click on the panel.
  h.click(channel(kMP).off);
  h.desk.set_foreground(game);
  h.desk.press_key(kVkTab);
  h.desk.advance(3000);
  EXPECT_EQ(h.press_count(kVkF12), 0);
  EXPECT_GT(h.press_count(kVkF11), 0);
}

TEST_F(Profiles, Label2ShowsTheLoadedF12PeriodAsAnUnsignedNumber) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {{"1000", "1000"}, {"-1", "4294967295"}, {"-2147483648", "2147483648"}};
  for (const Case& c : cases) {
    std::ofstream(h.config_path()) << "[interval]\nmp_int=" << c.stored << "\n";
    load();
    h.panel().Label2.click();
    EXPECT_EQ(h.panel().Label2.caption(), c.shown) << c.stored;
  }
}

TEST_F(Profiles, GuardRefusesOurBarWindowsAndPanelButNotTheOthers) {
  struct Case {
    const char* cls;
    bool acts;
  };
  const Case cases[] = {{"TForm1", false}, {"TForm2", false}, {"TForm3", false},
                        {"TForm4", false}, {"TForm5", true},  {"TForm6", true}};
  for (const Case& c : cases) {
    std::filesystem::remove(h.config_path());
    const int before = sounds("mouseclick.wav");
    h.desk.set_foreground(h.desk.find_class(c.cls));
    h.desk.press_key(kVkS, kModControl);
    EXPECT_EQ(std::filesystem::exists(h.config_path()), c.acts) << c.cls;
    EXPECT_EQ(sounds("mouseclick.wav") - before, c.acts ? 1 : 0) << c.cls;
    EXPECT_EQ(h.panel().class_name_wnd.caption(), c.cls) << "the label is updated either way";
    h.desk.advance(700);
  }
  // No foreground window: an empty class name passes, the origin stays.
  h.desk.set_foreground(0);
  std::filesystem::remove(h.config_path());
  h.desk.press_key(kVkS, kModControl);
  EXPECT_TRUE(std::filesystem::exists(h.config_path()));
  EXPECT_EQ(h.panel().class_name_wnd.caption(), "");
}

TEST_F(Profiles, AReadOnlyFileShowsTheErrorAndLosesNothing) {
  std::ofstream(h.config_path()) << kSavedExample;
  std::filesystem::permissions(h.config_path(), std::filesystem::perms::owner_read);
  h.click(channel(kHP).off);
  const int before = sounds("mouseclick.wav");
  save();
  ASSERT_EQ(h.desk.message_boxes().size(), 1u);
  EXPECT_EQ(h.desk.message_boxes()[0].text, "Unable to write to " + h.config_path() + ".");
  EXPECT_EQ(h.read_config(), kSavedExample);
  EXPECT_EQ(sounds("mouseclick.wav"), before) << "no sound and no notice";
  EXPECT_FALSE(h.p.Form6->visible());
  h.desk.advance(1000);
  EXPECT_TRUE(h.app.running());
}

TEST_F(Profiles, ToggleKeysComeFromTheFile) {
  Harness custom(Options::with_config("[Key Activation]\nbutton_1 = 0x70\nbutton_2=9\n"));
  const auto& keys = custom.desk.hotkeys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].vk, 0x70u);
  EXPECT_EQ(keys[1].vk, 9u);
  // Equal toggle keys: the second registration fails and the key toggles once per press.
  Harness same(Options::with_config("[key activation]\nbutton_1=9\nbutton_2=9\n"));
  EXPECT_EQ(same.desk.hotkeys().size(), 3u);
  same.desk.press_key(kVkTab);
  EXPECT_TRUE(same.panel().Image4.visible());
}

// A profile kept elsewhere through a link: the save writes the file the link names (making
// it the first time) and the link stays a link.
TEST_F(Profiles, SaveAndLoadThroughALink) {
  namespace fs = std::filesystem;
  fs::create_directory(h.dir / "profiles");
  fs::create_symlink("profiles/game.ini", h.config_path());
  h.click(channel(kCP).off);
  save();
  EXPECT_TRUE(fs::is_symlink(h.config_path()));
  ASSERT_TRUE(fs::is_regular_file(h.dir / "profiles" / "game.ini"));
  EXPECT_NE(h.read_config().find("cp_on=true\n"), std::string::npos) << h.read_config();
  EXPECT_TRUE(h.desk.message_boxes().empty());

  h.click(channel(kCP).on);
  load();
  EXPECT_TRUE(channel(kCP).switched_on());
}

// A pipe, a folder or a device named config.ini is no settings file: the start-up reads the
// toggle keys' defaults at once (a pipe would block it for good), a load gives every
// default, and a save shows the error box and leaves it as it was.
TEST(ProfileInPlaceOfTheFile, StartsWithTheDefaultsAndRefusesSaves) {
  namespace fs = std::filesystem;
  const std::pair<const char*, void (*)(const fs::path&)> kinds[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    Options o;
    o.start = false;
    Harness h(o);
    make(h.config_path());
    const fs::file_type type = fs::status(h.config_path()).type();
    h.start();
    ASSERT_EQ(h.desk.hotkeys().size(), 4u);
    EXPECT_EQ(h.desk.hotkeys()[0].vk, 9u);
    EXPECT_EQ(h.desk.hotkeys()[1].vk, 27u);

    h.skip_logo();
    const WindowId game = h.desk.add_external_window("GameClass", {100, 50, 900, 650});
    h.desk.set_foreground(game);
    // Nothing to load: the set-up stays and the error box says so.
    const int form1_left = h.p.Form1->left();
    h.desk.press_key(kVkL, kModControl);
    EXPECT_EQ(h.panel().F10.interval(), 300);
    EXPECT_EQ(h.p.Form1->left(), form1_left);
    ASSERT_EQ(h.desk.message_boxes().size(), 1u);
    EXPECT_NE(h.desk.message_boxes()[0].text.find("ничего не загружено"), std::string::npos);

    h.desk.set_foreground(game);
    h.desk.press_key(kVkS, kModControl);
    ASSERT_EQ(h.desk.message_boxes().size(), 2u);
    EXPECT_EQ(h.desk.message_boxes()[1].text, "Unable to write to " + h.config_path() + ".");
    EXPECT_EQ(fs::status(h.config_path()).type(), type);
  }
}

}  // namespace
}  // namespace bk::test
