// What the links open: the build's address when it has one, else the read-me
// shipped with the program, beside it or installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/harness.h"
#include "ui/links.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

TEST(Links, AnAddressElseTheReadmeBesideElseTheInstalledOne) {
  struct Case {
    const char* what;
    const char* address;
    bool readme_beside;
    bool readme_installed;
    const char* expect;  // "beside", "installed" or the address
  };
  const Case cases[] = {
      {"an address given at build time wins", "https://barkeep.example.org/", true, true,
       "https://barkeep.example.org/"},
      {"the unpacked read-me beside the program", "", true, true, "beside"},
      {"an installed copy opens the installed read-me", "", false, true, "installed"},
      {"no read-me anywhere: where the unpacked one would be", "", false, false, "beside"},
  };
  for (const Case& c : cases) {
    test::TempFolder bin, doc;
    if (c.readme_beside) std::ofstream(bin.path / "README.md") << "#\n";
    if (c.readme_installed) std::ofstream(doc.path / "README.md") << "#\n";
    const std::string want = std::string(c.expect) == "beside" ? (bin.path / "README.md").string()
                             : std::string(c.expect) == "installed"
                                 ? (doc.path / "README.md").string()
                                 : c.expect;
    EXPECT_EQ(links::target(c.address, (bin.path / "barkeep").string(), doc.path.string()), want)
        << c.what;
  }
}

}  // namespace
}  // namespace bk
