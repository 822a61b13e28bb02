// barkeep-practice: a stand-in game window to practise on and to test with.
//   barkeep-practice [--seed N] [--drain P | --drain CP,HP,MP] [--duration SECONDS]
//                    [--report FILE] [--geometry +X+Y] [--paused]
//                    [--markers P | --markers CP,HP,MP] [--cover MS] [--dim] [--loading]
// F10, F11 and F12 reaching the window refill CP, HP and MP by 30 %; Space
// holds the bars still and lets them drain again (--paused: held at start).
// A left-button drag moves the window. The report (key=value lines) is
// written after each of those keys and when the window closes, the
// duration ends or SIGINT/SIGTERM comes.
// With --markers (where the strips' markers stand, in percent), the report
// counts as wasted_F10..F12 the potions that came while the bar still
// covered its marker, and as late_F10..F12 those that came less than 100 ms
// after the one before (held up here: not the sender's waste), and lists
// each drop below a marker that a potion answered: "reaction=F11
// crossed_ms=T0 key_ms=T1 latency_ms=T1-T0", from the first tick that showed
// the bar below to the key's arrival. --cover, --dim and --loading lay a
// menu box, a dimmed picture or a black one over the bars now and then, and
// the report counts the potions that came under them.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/x11/x11_platform.h"
#include "tools/practice/practice_host.h"
#include "tools/practice/practice_icon.h"
#include "ui/links.h"

namespace {

// Blocked before the window exists and polled at each tick, so the report
// is still written when one comes.
void block_stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

class SignalledHost : public practice::PracticeHost {
 public:
  using PracticeHost::PracticeHost;
  void on_time(std::int64_t now_ms) override {
    PracticeHost::on_time(now_ms);
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGINT) || sigismember(&pending, SIGTERM)) stop();
  }
};

std::string help() {
  return practice::usage("barkeep-practice") +
         "\n"
         "       barkeep-practice --help | --version\n"
         "\n"
         "A stand-in game window to try Barkeep on: CP, HP and MP bars that drain, and\n"
         "F10, F11 and F12 refill them by 30 %. Space holds the bars still and lets\n"
         "them drain again; a left-button drag moves the window. The options are\n"
         "described in barkeep-practice(6) and in the read-me:\n"
         "  " +
         bk::links::readme(bk::running_executable_path()) + "\n";
}

bool replace_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = bk::arguments_of(argc, argv);
  // --help and --version answer before the display is opened.
  if (auto reply = bk::info_reply("barkeep-practice", BARKEEP_VERSION, help(), args)) {
    std::fputs(reply->out.c_str(), stdout);
    return reply->status;
  }
  const std::optional<practice::Options> options = practice::parse_options(args);
  if (!options) {
    std::fputs((practice::usage("barkeep-practice") + "\n").c_str(), stderr);
    std::fputs("Try 'barkeep-practice --help' for more.\n", stderr);
    return 2;
  }
  try {
    bk::X11Platform platform;
    block_stop_signals();
    const practice::HostTraits traits{
        .replace_file = replace_file, .report_each_key = true, .present_every_report = true};
    SignalledHost host(platform, *options, traits);
    platform.set_window_icon(host.window(), practice::icon_images());
    platform.activate_window(host.window());
    platform.run(host);
    if (!options->report.empty() && !host.write_report()) {
      std::fprintf(stderr, "barkeep-practice: cannot write %s\n", options->report.c_str());
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barkeep-practice: %s\n", e.what());
    return 1;
  }
}
