// BarkeepPractice.exe: the stand-in game window on Windows, where synthetic
// keys reach only Windows programs.
//   BarkeepPractice [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//                   [--report FILE] [--geometry +X+Y] [--paused]
//                   [--markers P | --markers CP,HP,MP]
// F10, F11 and F12 reaching the window refill CP, HP and MP by 30 %; Space
// holds the bars still and lets them drain again (--paused: held at start).
// A left-button drag moves the window. The report (key=value lines) is
// written after each of those keys and when the window closes or the
// duration ends. The window carries its own taskbar button, whose Close
// ends the target.
// With --markers (where the strips' markers stand, in percent), the report
// counts as wasted_F10..F12 the potions that came while the bar still
// covered its marker, and as late_F10..F12 those that came less than 100 ms
// after the one before (held up here: not the sender's waste), and lists
// each drop below a marker that a potion answered: "reaction=F11
// crossed_ms=T0 key_ms=T1 latency_ms=T1-T0", from the first tick that showed
// the bar below to the key's arrival.
#include <optional>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "platform/win32/win32_platform.h"

// After the platform headers: <windows.h> defines CLR_INVALID.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include "tools/practice/practice_host.h"

namespace {

// std::rename does not replace an existing file here.
bool replace_file(const std::string& from, const std::string& to) {
  return MoveFileExW(bk::wide_of(from).c_str(), bk::wide_of(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// The arguments as UTF-8, whatever the ANSI code page.
std::vector<std::string> arguments() {
  std::vector<std::string> args;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return args;
  for (int i = 1; i < argc; ++i) args.push_back(bk::utf8_of(std::wstring_view(argv[i])));
  LocalFree(argv);
  return args;
}

void message(const std::string& text, UINT icon) {
  MessageBoxW(nullptr, bk::wide_of(text).c_str(), L"BarkeepPractice", MB_OK | icon);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::optional<practice::Options> options = practice::parse_options(arguments());
  if (!options) {
    message(practice::usage("BarkeepPractice"), MB_ICONINFORMATION);
    return 2;
  }
  bk::Win32Platform platform(bk::Win32Platform::Taskbar::OwnForms);
  // Windows cannot ask the target to end politely: the report stays current.
  const practice::HostTraits traits{.replace_file = replace_file, .report_each_key = true};
  practice::PracticeHost host(platform, *options, traits);
  platform.activate_window(host.window());
  platform.run(host);
  if (!options->report.empty() && !host.write_report()) {
    message("cannot write " + options->report, MB_ICONSTOP);
    return 1;
  }
  return 0;
}
