// BarkeepPractice.exe: the stand-in game window on Windows, where synthetic
// keys reach only Windows programs.
//   BarkeepPractice [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//                   [--report FILE] [--geometry +X+Y] [--markers P | --markers CP,HP,MP]
// F10, F11 and F12 reaching the window refill CP, HP and MP by 30 %.
// With --markers (where the strips' markers stand, in percent), the report
// counts as wasted_F10..F12 the potions that came while the bar still
// covered its marker, and as late_F10..F12 those that came less than 100 ms
// after the one before (held up here: not the sender's waste).
// A left-button drag moves the window. The report (key=value lines) is
// written after every potion key and when the window closes or the
// duration ends.
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

// After the platform headers: <windows.h> defines CLR_INVALID.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include "tools/practice/practice_host.h"

namespace {

// std::rename does not replace an existing file here.
bool replace_file(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::optional<practice::Options> options = practice::parse_options(arguments());
  if (!options) {
    MessageBoxA(nullptr, practice::usage("BarkeepPractice").c_str(), "BarkeepPractice",
                MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  bk::Win32Platform platform;
  // Windows cannot ask the target to end politely: the report stays current.
  const practice::HostTraits traits{.replace_file = replace_file, .report_each_potion = true};
  practice::PracticeHost host(platform, *options, traits);
  platform.activate_window(host.window());
  platform.run(host);
  if (!options->report.empty() && !host.write_report()) {
    MessageBoxA(nullptr, ("cannot write " + options->report).c_str(), "BarkeepPractice",
                MB_OK | MB_ICONSTOP);
    return 1;
  }
  return 0;
}
