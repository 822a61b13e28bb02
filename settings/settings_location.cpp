#include "settings/settings_location.h"

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace bk {
namespace {

bool absolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

}  // namespace

std::string settings_path(const std::string& executable_path) {
  const auto cut = executable_path.find_last_of("/\\");
  return (cut == std::string::npos ? std::string() : executable_path.substr(0, cut + 1)) +
         "config.ini";
}

SettingsLocation choose_settings_location(const SettingsFacts& facts) {
  const std::string beside = settings_path(facts.executable_path);
  if (facts.config_beside || (facts.folder_writable && !facts.installed)) return {beside, false};
  std::string base;
  if (absolute(facts.config_home)) {
    base = facts.config_home;
  } else if (absolute(facts.home)) {
    base = facts.home + (facts.home.back() == '/' ? "" : "/") + ".config";
  } else {
    return {beside, false};
  }
  if (base.back() != '/') base += '/';
  return {base + "barkeep/config.ini", true};
}

SettingsFacts gather_settings_facts(const std::string& executable_path) {
  SettingsFacts facts;
  facts.executable_path = executable_path;
#ifdef _WIN32
  facts.folder_writable = true;
#else
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string folder = path_of_utf8(executable_path).parent_path().string();
  facts.config_beside = fs::exists(path_of_utf8(settings_path(executable_path)), ec);
  facts.folder_writable = !folder.empty() && access(folder.c_str(), W_OK) == 0;
#ifdef BARKEEP_INSTALL_BINDIR
  // Root may write the install's bin folder; its settings still belong to the user.
  facts.installed = !folder.empty() && fs::path(folder).lexically_normal() ==
                                           fs::path(BARKEEP_INSTALL_BINDIR).lexically_normal();
#endif
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) facts.config_home = v;
  if (const char* v = std::getenv("HOME")) facts.home = v;
#endif
  return facts;
}

}  // namespace bk
