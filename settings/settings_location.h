// Where config.ini lives. A copy of the program in a folder of its own (the portable
// case, and always on Windows) keeps it beside the executable; an installed copy, whose
// folder takes no new files, keeps it in the user's configuration folder.
#pragma once

#include <string>

namespace bk {

// What the choice looks at, gathered once at start.
struct SettingsFacts {
  std::string executable_path;
  bool folder_writable = false;  // the executable's folder takes new files
  bool config_beside = false;    // config.ini already stands beside the executable
  bool installed = false;   // the executable is the installed copy (in the install's bin folder)
  std::string config_home;  // $XDG_CONFIG_HOME
  std::string home;         // $HOME
};

struct SettingsLocation {
  std::string path;          // the full path of config.ini
  bool make_folder = false;  // the folder is made by the first save
};

// "config.ini" in the folder of the executable.
std::string settings_path(const std::string& executable_path);

// Beside the executable when config.ini is already there, or when its folder is writable
// and it is no installed copy; else $XDG_CONFIG_HOME/barkeep/config.ini ($HOME/.config when
// that is unset or relative). Beside the executable when no home is known either.
SettingsLocation choose_settings_location(const SettingsFacts& facts);

// The facts of this process: the disk and the environment (on Windows, always beside).
SettingsFacts gather_settings_facts(const std::string& executable_path);

}  // namespace bk
