// Reading config.ini's [options] section: golden files in tests/data/options.
// Each NAME.ini has a NAME.expected with the options it reads as, one
// "name=value" line each ("#" lines are comments). The language is read on its
// own, once at start; an .expected without a language line expects Russian.
#include "settings/options.h"

#include <gtest/gtest.h>

#include "unit/golden_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bk {
namespace {

namespace fs = std::filesystem;

// Options added later are listed only when they are not at their defaults,
// so older files describe them by leaving them out.
std::string described(const MonitorOptions& o) {
  const MonitorOptions defaults;
  std::string out = std::string("reaction=") + (o.fast ? "fast" : "normal") +
                    "\nsample_ms=" + std::to_string(o.sample_ms) + "\n";
  if (o.tolerance != defaults.tolerance) {
    out += "tolerance=" + std::to_string(o.tolerance[0]) + "," + std::to_string(o.tolerance[1]) +
           "," + std::to_string(o.tolerance[2]) + "\n";
  }
  if (o.key_hold_ms != defaults.key_hold_ms) {
    out += "key_hold_ms=" + std::to_string(o.key_hold_ms) + "\n";
  }
  if (o.empty_after != defaults.empty_after) {
    out += "empty_after=" + std::to_string(o.empty_after) + "\n";
  }
  if (o.skip_covered != defaults.skip_covered) {
    out += std::string("covered=") + (o.skip_covered ? "skip" : "press") + "\n";
  }
  return out;
}

std::string described(const ProfileFile& file) {
  return described(read_options(file)) +
         "language=" + (read_language(file) == Language::kEn ? "en" : "ru") + "\n";
}

std::string expected_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') out += line + "\n";
  }
  if (out.find("language=") == std::string::npos) out += "language=ru\n";
  return out;
}

TEST(OptionsGolden, EveryFileReadsAsExpected) {
  const fs::path folder = fs::path(BARKEEP_TEST_DATA) / "options";
  const std::vector<fs::path> inputs = golden_inputs(folder);
  ASSERT_FALSE(inputs.empty()) << "no golden files in " << folder;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    fs::path expected = input;
    expected.replace_extension(".expected");
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(described(ProfileFile(input.string())), expected_of(expected));
  }
}

TEST(OptionsRead, NoFileGivesTheDefaults) {
  const ProfileFile none((fs::path(BARKEEP_TEST_DATA) / "options" / "no-such-file.ini").string());
  EXPECT_EQ(read_options(none), MonitorOptions{});
  EXPECT_FALSE(MonitorOptions{}.fast);
  EXPECT_EQ(MonitorOptions{}.sample_ms, 500);
  EXPECT_EQ(read_language(none), Language::kRu);
}

}  // namespace
}  // namespace bk
