// Reading the settings file: golden files of tricky input in tests/data/profile. Each
// NAME.ini has a NAME.expected that lists, for every key the program reads (and any other
// key worth a look), the text and the integer it reads as: "section/key = text | integer".
#include "settings/profile_file.h"
#include "settings/profile_keys.h"

#include <gtest/gtest.h>

#include "unit/golden_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bk {
namespace {

namespace fs = std::filesystem;

// Reads are given these defaults, so a key the file lacks reads back as exactly them; an expected
// file writes "<default>" in a column to mean that fallback.
constexpr std::string_view kDefaultText = "<default>";
constexpr std::int32_t kDefaultInteger = -12345;

// Every key the program reads, in the order of the settings table.
constexpr const auto& kProgramKeys = kProfileKeys;

// Expected text: "\xNN" is a byte, "\\" a backslash, "{N*s}" s repeated N times.
std::string decode(std::string_view s) {
  // Worked example: "a\x41{3*ab}\\" decodes to "aA", then "ababab", then one backslash.
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The escape needs all four characters "\xNN"; with fewer left, the backslash is copied as it
    // stands.
    if (s.substr(i, 2) == "\\x" && i + 4 <= s.size()) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
      // The escape has four characters: the loop's ++i skips the first, this adds 3 for the rest.
      i += 3;
    } else if (s.substr(i, 2) == "\\\\") {
      out += '\\';
      ++i;
    } else if (s[i] == '{' && s.find('*', i) < s.find('}', i) &&
               s.find('}', i) != std::string_view::npos) {
      const std::size_t star = s.find('*', i);
      const std::size_t close = s.find('}', i);
      // The count is the text between '{' and '*', and the repeated text lies between '*' and '}'.
      // The branch is taken only when a '*' comes before the next '}', so an unmatched '{' is
      // copied literally.
      const int count = std::stoi(std::string(s.substr(i + 1, star - i - 1)));
      for (int n = 0; n < count; ++n) out += s.substr(star + 1, close - star - 1);
      // The loop's ++i then steps past the '}'.
      i = close;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Expected {
  std::string text;
  std::int32_t integer = 0;
};

// Each line is "name = text | integer". The name runs to the first " = " and the integer starts
// after the last " | ", so the text itself may hold either marker. Blank lines and lines starting
// with '#' are skipped.
std::map<std::string, Expected> load_expected(const fs::path& path) {
  std::map<std::string, Expected> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find(" = ");
    const std::size_t bar = line.rfind(" | ");
    if (eq == std::string::npos || bar == std::string::npos || bar < eq) {
      // A malformed line fails the test but is skipped, so the rest of the file is still checked.
      ADD_FAILURE() << path << ": bad line: " << line;
      continue;
    }
    const std::string text = line.substr(eq + 3, bar - eq - 3);
    const std::string integer = line.substr(bar + 3);
    Expected e;
    // "<default>" is kept verbatim rather than decoded, to compare against the text default passed
    // to read_string.
    e.text = text == kDefaultText ? std::string(kDefaultText) : decode(text);
    e.integer = integer == kDefaultText ? kDefaultInteger : std::stoi(integer);
    // emplace keeps the first entry for a name, so a repeated name is reported and its later value
    // ignored.
    const bool fresh = out.emplace(line.substr(0, eq), e).second;
    EXPECT_TRUE(fresh) << path << ": key listed twice: " << line;
  }
  return out;
}

TEST(ProfileFileGolden, EveryKeyReadsAsExpected) {
  const fs::path folder = fs::path(BARKEEP_TEST_DATA) / "profile";
  const std::vector<fs::path> inputs = golden_inputs(folder);
  ASSERT_FALSE(inputs.empty()) << "no golden files in " << folder;

  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    fs::path expected_path = input;
    expected_path.replace_extension(".expected");
    ASSERT_TRUE(fs::exists(expected_path)) << expected_path;
    std::map<std::string, Expected> expected = load_expected(expected_path);

    const ProfileFile file(input.string());
    for (const ProfileKey& k : kProgramKeys) {
      const std::string name = std::string(k.section) + "/" + k.key;
      // Every key the program reads must be listed. Listed keys beyond these are still checked by
      // the next loop.
      EXPECT_TRUE(expected.contains(name)) << name << " is not listed";
    }
    for (const auto& [name, e] : expected) {
      // The name splits at its first slash, so a section cannot hold '/', but a key can.
      const std::size_t slash = name.find('/');
      ASSERT_NE(slash, std::string::npos) << name;
      const std::string section = name.substr(0, slash);
      const std::string key = name.substr(slash + 1);
      EXPECT_EQ(file.read_string(section, key, kDefaultText), e.text) << name;
      EXPECT_EQ(file.read_integer(section, key, kDefaultInteger), e.integer) << name;
    }
  }
}

// A key is there exactly when it reads other than its default: what a load asks before it
// applies anything.
TEST(ProfileFileGolden, HasKeyWhereTheKeyReadsOtherThanItsDefault) {
  const fs::path folder = fs::path(BARKEEP_TEST_DATA) / "profile";
  for (const fs::path& input : golden_inputs(folder)) {
    SCOPED_TRACE(input.filename().string());
    fs::path expected_path = input;
    expected_path.replace_extension(".expected");
    const ProfileFile file(input.string());
    for (const auto& [name, e] : load_expected(expected_path)) {
      const std::size_t slash = name.find('/');
      // A key counts as present exactly when its expected text is something other than the default
      // marker.
      EXPECT_EQ(file.has_key(name.substr(0, slash), name.substr(slash + 1)), e.text != kDefaultText)
          << name;
    }
  }
  EXPECT_FALSE(ProfileFile((folder / "no-such-file.ini").string()).has_key("colors", "cp_color"));
  // A folder at the path reads as no file at all.
  EXPECT_FALSE(ProfileFile(folder.string()).has_key("colors", "cp_color"));
}

TEST(ProfileFileRead, MissingFileOrFolderGivesDefaults) {
  const fs::path folder = fs::path(BARKEEP_TEST_DATA) / "profile";
  for (const fs::path& path : {folder / "no-such-file.ini", folder / "no-such-folder" / "x.ini",
                               folder /* a folder, not a file */}) {
    SCOPED_TRACE(path.string());
    const ProfileFile file(path.string());
    EXPECT_EQ(file.read_string("colors", "cp_color", "---"), "---");
    EXPECT_EQ(file.read_integer("interval", "cp_int", 300), 300);
  }
}

TEST(ProfileFileRead, SeesHandEditsAtOnce) {
  const fs::path path =
      fs::temp_directory_path() / ("barkeep-profile-" + std::to_string(std::random_device()()));
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // file is read.
  std::ofstream(path, std::ios::binary) << "[interval]\ncp_int=300\n";
  const ProfileFile file(path.string());
  EXPECT_EQ(file.read_integer("interval", "cp_int", 0), 300);
  std::ofstream(path, std::ios::binary) << "[interval]\ncp_int=1000\n";
  // The same ProfileFile, with no reload, returns the new value, so reads go to the file each
  // time.
  EXPECT_EQ(file.read_integer("interval", "cp_int", 0), 1000);
  fs::remove(path);
}

TEST(ProfileFileRead, NamesAroundBlanksAreIgnoredInQueriesToo) {
  const ProfileFile file((fs::path(BARKEEP_TEST_DATA) / "profile" / "saved.ini").string());
  // saved.ini holds colors/cp_color=255. Blanks around names and a different letter case still
  // match that key.
  EXPECT_EQ(file.read_string(" Colors\t", "  CP_COLOR ", "---"), "255");
}

}  // namespace
}  // namespace bk
