// The Linux programs' command line: --help and --version answer and end, a line
// they do not take is an error with status 2, and an empty one starts the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace bk {
namespace {

TEST(CommandLine, BarkeepAnswersHelpAndVersionAndRefusesTheRest) {
  const std::string help =
      barkeep_help("/home/u/.config/barkeep/config.ini", "/usr/share/doc/barkeep/README.md");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err_has;  // empty: nothing on standard error
  };
  const Case cases[] = {
      {{"--help"}, 0, help, ""},
      {{"-h"}, 0, help, ""},
      {{"--version"}, 0, "barkeep 1.2.3\n", ""},
      // Help wins wherever it stands, as with other programs.
      {{"--version", "--help"}, 0, help, ""},
      {{"--bogus", "--help"}, 0, help, ""},
      {{"--bogus"}, 2, "", "barkeep: unknown option '--bogus'\n"},
      {{"-x"}, 2, "", "unknown option '-x'"},
      {{"game.exe"}, 2, "", "unexpected argument 'game.exe'"},
      {{"-"}, 2, "", "unexpected argument '-'"},
      {{"--versions"}, 2, "", "unknown option '--versions'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto reply = barkeep_command_line("1.2.3", help, c.args);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->out, c.out);
    if (c.err_has.empty()) {
      EXPECT_EQ(reply->err, "");
    } else {
      EXPECT_NE(reply->err.find(c.err_has), std::string::npos) << reply->err;
      EXPECT_NE(reply->err.find("barkeep --help"), std::string::npos) << reply->err;
    }
  }
  EXPECT_FALSE(barkeep_command_line("1.2.3", help, {}).has_value()) << "no arguments: it starts";
}

TEST(CommandLine, HelpNamesTheOptionsTheSettingsFileAndTheReadMe) {
  const std::string help = barkeep_help("/opt/bk/config.ini", "/opt/bk/README.md");
  EXPECT_EQ(help.rfind("Usage: barkeep", 0), 0u) << help;
  for (const char* part :
       {"--help", "--version", "F10", "/opt/bk/config.ini\n", "/opt/bk/README.md\n"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part << " missing from:\n" << help;
  }
  for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the help ends without a newline";
    EXPECT_LE(end - start, 80u) << "a line wider than a terminal: "
                                << help.substr(start, end - start);
  }
}

// The practice target takes options of its own: only help and version are answered here.
TEST(CommandLine, InfoReplyIsNothingWithoutHelpOrVersion) {
  EXPECT_FALSE(info_reply("barkeep-practice", "1.0", "H\n", {"--seed", "7"}).has_value());
  EXPECT_FALSE(info_reply("barkeep-practice", "1.0", "H\n", {}).has_value());
  const auto version = info_reply("barkeep-practice", "1.0", "H\n", {"--seed", "7", "--version"});
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->out, "barkeep-practice 1.0\n");
}

}  // namespace
}  // namespace bk
