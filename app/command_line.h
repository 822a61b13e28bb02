// The command line of the Linux programs: --help and --version answer and end
// before anything opens a display; anything else they do not know is an error.
// Barkeep.exe keeps ignoring its command line, as a Windows GUI program does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

// What to print before ending instead of starting.
struct CommandLineReply {
  int status = 0;   // the exit status: 0 for an answer, 2 for a wrong line
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// --help (or -h) anywhere on the line gives `help`, else --version gives "PROGRAM VERSION";
// nullopt when neither is there. `args` leave out the program name.
std::optional<CommandLineReply> info_reply(std::string_view program, std::string_view version,
                                           const std::string& help,
                                           const std::vector<std::string>& args);

// The complaint about a line the program does not take: what was wrong, and where help is.
CommandLineReply wrong_line_reply(std::string_view program, std::string_view what);

// Barkeep's own line, which takes only --help and --version: nullopt to start.
std::optional<CommandLineReply> barkeep_command_line(std::string_view version,
                                                     const std::string& help,
                                                     const std::vector<std::string>& args);

// Barkeep's help: what it does, its options, where this copy keeps config.ini and where
// its read-me is.
std::string barkeep_help(const std::string& config_path, const std::string& readme_path);

// The arguments after the program name.
std::vector<std::string> arguments_of(int argc, char** argv);

// The running program's file, read from /proc before any platform is made; empty where
// there is no /proc.
std::string running_executable_path();

}  // namespace bk
