// Where config.ini lives: beside a portable copy, in the user's configuration
// folder for an installed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_location.h"
#include "support/harness.h"

namespace bk {
namespace {

// One row of the table: the facts fed to choose_settings_location, then the path and make_folder
// it must return; what names the row in failure messages.
struct LocationCase {
  const char* what;
  bool writable;
  bool beside;
  bool installed;
  const char* config_home;
  const char* home;
  const char* path;
  bool make_folder;
};

// The executable sits in /opt/bk, so every answer beside it is /opt/bk/config.ini. The rows expect
// make_folder only when the answer lies in a configuration folder, and expect "/cfg" and "/cfg/"
// to give the same path, with no doubled slash.
TEST(SettingsLocation, BesideAPortableCopyElseInTheUsersConfigurationFolder) {
  const LocationCase cases[] = {
      {"portable, writable folder", true, false, false, "/x", "/home/u", "/opt/bk/config.ini",
       false},
      {"read-only folder that already holds config.ini", false, true, false, "/x", "/home/u",
       "/opt/bk/config.ini", false},
      {"installed copy with its own config.ini beside", true, true, true, "", "/home/u",
       "/opt/bk/config.ini", false},
      {"read-only folder: XDG_CONFIG_HOME", false, false, false, "/cfg", "/home/u",
       "/cfg/barkeep/config.ini", true},
      {"XDG_CONFIG_HOME with a trailing slash", false, false, false, "/cfg/", "/home/u",
       "/cfg/barkeep/config.ini", true},
      {"no XDG_CONFIG_HOME: ~/.config", false, false, false, "", "/home/u",
       "/home/u/.config/barkeep/config.ini", true},
      {"a relative XDG_CONFIG_HOME is ignored", false, false, false, "cfg", "/home/u",
       "/home/u/.config/barkeep/config.ini", true},
      {"root's writable install folder still uses the home", true, false, true, "", "/root/",
       "/root/.config/barkeep/config.ini", true},
      {"no home at all: beside, where the write error names the file", false, false, false, "", "",
       "/opt/bk/config.ini", false},
  };
  // Fresh facts for each row, so no field set by one row reaches the next.
  for (const LocationCase& c : cases) {
    SettingsFacts f;
    f.executable_path = "/opt/bk/barkeep";
    f.folder_writable = c.writable;
    f.config_beside = c.beside;
    f.installed = c.installed;
    f.config_home = c.config_home;
    f.home = c.home;
    const SettingsLocation where = choose_settings_location(f);
    EXPECT_EQ(where.path, c.path) << c.what;
    EXPECT_EQ(where.make_folder, c.make_folder) << c.what;
  }
}

// A real temporary folder: the executable itself need not exist, since only its folder is
// examined.
TEST(SettingsLocation, FactsComeFromTheExecutablesFolder) {
  test::TempFolder dir;
  const std::string exe = (dir.path / "barkeep").string();
  SettingsFacts f = gather_settings_facts(exe);
  EXPECT_TRUE(f.folder_writable);
  EXPECT_FALSE(f.config_beside);
  EXPECT_FALSE(f.installed) << "a folder of its own is no install";
  EXPECT_EQ(choose_settings_location(f).path, (dir.path / "config.ini").string());

  // The temporary stream is closed at the end of this statement, so the file exists before the
  // facts are gathered again.
  std::ofstream(dir.path / "config.ini") << "[options]\n";
  f = gather_settings_facts(exe);
  EXPECT_TRUE(f.config_beside);
}

}  // namespace
}  // namespace bk
