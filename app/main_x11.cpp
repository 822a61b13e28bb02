// The Linux entry: Barkeep on the X11 backend.
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/x11/x11_platform.h"
#include "settings/settings_location.h"
#include "ui/links.h"

namespace {

// --help and --version answer before the display is opened.
std::string help() {
  // The config path shown is the one choose_settings_location picks for this executable.
  const std::string exe = bk::running_executable_path();
  return bk::barkeep_help(bk::choose_settings_location(bk::gather_settings_facts(exe)).path,
                          bk::links::readme(exe));
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = bk::arguments_of(argc, argv);
  // With no arguments the help text is never built and the program starts at once.
  if (!args.empty()) {
    const auto reply = bk::barkeep_command_line(BARKEEP_VERSION, help(), args);
    if (reply) {
      std::fputs(reply->out.c_str(), stdout);
      std::fputs(reply->err.c_str(), stderr);
      return reply->status;
    }
  }
  // Any std::exception from making the platform, starting or running the loop ends the program
  // with status 1 and a message on standard error.
  try {
    bk::X11Platform platform;
    bk::App app(platform);
    app.start();
    return platform.run(app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barkeep: %s\n", e.what());
    return 1;
  }
}
