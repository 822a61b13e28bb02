/*
 * Decides, before any display opens, whether the Linux program answers and ends or starts.
 * info_reply scans every argument, so help wins over version in any order. barkeep_command_line
 * then rejects whatever else is on the line, naming only the first argument. The other helpers
 * build the argument list and the executable path that the help text is made from.
 */
#include "app/command_line.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace bk {

std::optional<CommandLineReply> info_reply(std::string_view program, std::string_view version,
                                           const std::string& help,
                                           const std::vector<std::string>& args) {
  bool version_asked = false;
  // The loop goes on after --version so that a later --help still wins: {"--version", "-h"} gives
  // the help text.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return CommandLineReply{0, help, {}};
    if (arg == "--version") version_asked = true;
  }
  if (!version_asked) return std::nullopt;
  // Printed as "PROGRAM VERSION" and a newline, with exit status 0.
  return CommandLineReply{0, std::string(program) + " " + std::string(version) + "\n", {}};
}

CommandLineReply wrong_line_reply(std::string_view program, std::string_view what) {
  const std::string name(program);
  // Exit status 2 and nothing on standard output; what "unknown option '-x'" gives "barkeep:
  // unknown option '-x'", then "Try 'barkeep --help' for more.".
  return CommandLineReply{
      2, {}, name + ": " + std::string(what) + "\nTry '" + name + " --help' for more.\n"};
}

std::optional<CommandLineReply> barkeep_command_line(std::string_view version,
                                                     const std::string& help,
                                                     const std::vector<std::string>& args) {
  if (auto reply = info_reply("barkeep", version, help, args)) return reply;
  // An empty line starts the program.
  if (args.empty()) return std::nullopt;
  const std::string& first = args.front();
  // A lone "-" is shorter than two characters, so it is reported as an unexpected argument, while
  // "-v" is an unknown option.
  const bool option = first.size() > 1 && first.front() == '-';
  return wrong_line_reply("barkeep",
                          (option ? "unknown option '" : "unexpected argument '") + first + "'");
}

std::string barkeep_help(const std::string& config_path, const std::string& readme_path) {
  return "Usage: barkeep [--help | --version]\n"
         "\n"
         "Barkeep drinks potions for you. Three small transparent strips lie over a\n"
         "game's CP, HP and MP bars; while monitoring is on, it reads the screen pixel\n"
         "beside each strip's marker and presses F10, F11 or F12 when that bar falls\n"
         "below the marker. In the game, Tab or Esc starts and pauses monitoring,\n"
         "Ctrl+S saves the set-up and Ctrl+L loads it.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help and end\n"
         "  --version      show the name and version and end\n"
         "\n"
         "This copy keeps its settings in\n"
         "  " +
         config_path +
         "\n"
         "The read-me, with the whole story:\n"
         "  " +
         readme_path + "\n";
}

std::vector<std::string> arguments_of(int argc, char** argv) {
  // With argc of 0 or 1 there is nothing after the program name.
  if (argc <= 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string running_executable_path() {
#ifdef _WIN32
  return {};
#else
  char buf[4096];
  // readlink writes no terminating zero, so the string is built from its byte count n; at most
  // 4095 bytes are kept, and a failure (-1) or 0 gives an empty string.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
#endif
}

}  // namespace bk
