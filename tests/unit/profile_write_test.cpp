// Writing the settings file: exact bytes after each write, and failures that keep the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/profile_file.h"

namespace bk {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder per test, removed afterwards.
class ProfileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("barkeep-profile-" + std::to_string(std::random_device()()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    return names;
  }
  fs::path dir_;
};

struct Write {
  std::string section, key, value;
};

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  LineEnd new_file_line_end;
  std::vector<Write> writes;
  std::string after;
};

TEST_F(ProfileWrite, Table) {
  const WriteCase cases[] = {
      {"replace in place keeps the blanks around the value",
       "[interval]\ncp_int = 300 \nhp_int=300\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "1000"}},
       "[interval]\ncp_int = 1000 \nhp_int=300\n"},
      {"replace drops the quotes",
       "[cp_hp_mp]\ncp_on=\"true\"\n",
       LineEnd::Lf,
       {{"cp_hp_mp", "cp_on", "false"}},
       "[cp_hp_mp]\ncp_on=false\n"},
      {"a value that already reads the same keeps its bytes",
       "[cp_hp_mp]\ncp_on = \"true\"\t\n",
       LineEnd::Lf,
       {{"cp_hp_mp", "cp_on", "true"}},
       "[cp_hp_mp]\ncp_on = \"true\"\t\n"},
      {"names match in any letter case",
       "[Interval]\nCP_INT=1\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "2"}},
       "[Interval]\nCP_INT=2\n"},
      {"the first of duplicate keys and sections is written",
       "[interval]\ncp_int=1\ncp_int=2\n[INTERVAL]\ncp_int=3\nhp_int=4\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "5"}, {"interval", "hp_int", "6"}},
       "[interval]\ncp_int=5\ncp_int=2\nhp_int=6\n[INTERVAL]\ncp_int=3\nhp_int=4\n"},
      {"a new key goes after the last key, before blank lines and comments",
       "[interval]\ncp_int=300\n\n; colours\n[colors]\n",
       LineEnd::Lf,
       {{"interval", "hp_int", "1000"}},
       "[interval]\ncp_int=300\nhp_int=1000\n\n; colours\n[colors]\n"},
      {"a new key in a section without keys goes right after the header",
       "[interval]\n\n[colors]\ncp_color=1\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "300"}},
       "[interval]\ncp_int=300\n\n[colors]\ncp_color=1\n"},
      {"a new key after a last line without line end",
       "[interval]\ncp_int=300",
       LineEnd::Lf,
       {{"interval", "hp_int", "1000"}},
       "[interval]\ncp_int=300\nhp_int=1000\n"},
      {"a new section goes at the end without a blank line",
       "[cp_hp_mp]\ncp_on=true\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "300"}},
       "[cp_hp_mp]\ncp_on=true\n[interval]\ncp_int=300\n"},
      {"a new section after trailing blank lines and junk",
       "[cp_hp_mp]\ncp_on=true\n\n# end",
       LineEnd::Lf,
       {{"interval", "cp_int", "300"}},
       "[cp_hp_mp]\ncp_on=true\n\n# end\n[interval]\ncp_int=300\n"},
      {"every other byte stays",
       "\xEF\xBB\xBF  ; by hand\n[colors]  ; x\n\tcp_color = \"255\"\t\nhp_color=\x01\xFF\n[bad\n"
       "\x00junk\n"s,
       LineEnd::Lf,
       {{"colors", "hp_color", "128"}, {"colors", "mp_color", "mp_kod1"}},
       "\xEF\xBB\xBF  ; by hand\n[colors]  ; x\n\tcp_color = \"255\"\t\nhp_color=128\n"
       "mp_color=mp_kod1\n[bad\n\x00junk\n"s},
      {"a CRLF file stays CRLF",
       "[interval]\r\ncp_int=300\r\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "1000"},
        {"interval", "hp_int", "200"},
        {"colors", "cp_color", "255"}},
       "[interval]\r\ncp_int=1000\r\nhp_int=200\r\n[colors]\r\ncp_color=255\r\n"},
      {"a CR file stays CR",
       "[interval]\rcp_int=300",
       LineEnd::CrLf,
       {{"interval", "hp_int", "1"}},
       "[interval]\rcp_int=300\rhp_int=1\r"},
      {"a new CR line never merges with an LF after it",
       "[interval]\rcp_int=300\n\n[colors]\r",
       LineEnd::Lf,
       {{"interval", "hp_int", "1"}},
       "[interval]\rcp_int=300\nhp_int=1\r\n\n[colors]\r"},
      {"a new file gets the given line end",
       std::nullopt,
       LineEnd::CrLf,
       {{"cp_hp_mp", "cp_on", "true"}, {"interval", "cp_int", "300"}},
       "[cp_hp_mp]\r\ncp_on=true\r\n[interval]\r\ncp_int=300\r\n"},
      {"an empty file is filled like a new one",
       "",
       LineEnd::Lf,
       {{"cp_hp_mp", "cp_on", "true"}},
       "[cp_hp_mp]\ncp_on=true\n"},
      {"a byte-order mark alone stays in front",
       "\xEF\xBB\xBF",
       LineEnd::Lf,
       {{"cp_hp_mp", "cp_on", "true"}},
       "\xEF\xBB\xBF[cp_hp_mp]\ncp_on=true\n"},
      {"an empty value",
       "[colors]\ncp_color=255\n",
       LineEnd::Lf,
       {{"colors", "cp_color", ""}, {"colors", "hp_color", ""}},
       "[colors]\ncp_color=\nhp_color=\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / "config.ini";
    fs::remove(path);
    if (c.before) spit(path, *c.before);
    ProfileFile file(path.string(), c.new_file_line_end);
    for (const Write& w : c.writes) {
      file.write_string(w.section, w.key, w.value);
      EXPECT_EQ(file.read_string(w.section, w.key, "<default>"), w.value) << w.key;
    }
    EXPECT_EQ(slurp(path), c.after);
    EXPECT_EQ(files(), std::vector<std::string>{"config.ini"});
  }
}

TEST_F(ProfileWrite, IntegersAreDecimalText) {
  ProfileFile file((dir_ / "config.ini").string(), LineEnd::Lf);
  file.write_integer("coordinate_system", "cp_top", -5);
  file.write_integer("coordinate_system", "cp_left", INT32_MIN);
  file.write_integer("coordinate_system", "hp_top", 0);
  EXPECT_EQ(slurp(dir_ / "config.ini"),
            "[coordinate_system]\ncp_top=-5\ncp_left=-2147483648\nhp_top=0\n");
}

// The eighteen keys of one save, in the order the save writes them.
void save_profile(ProfileFile& file) {
  file.write_string("cp_hp_mp", "cp_on", "true");
  file.write_string("cp_hp_mp", "hp_on", "false");
  file.write_string("cp_hp_mp", "mp_on", "true");
  file.write_integer("interval", "cp_int", 300);
  file.write_integer("interval", "hp_int", 1000);
  file.write_integer("interval", "mp_int", 200);
  file.write_string("colors", "cp_color", "255");
  file.write_string("colors", "hp_color", "128");
  file.write_string("colors", "mp_color", "mp_kod1");
  const char* positions[][2] = {{"cp_lvl", "160"}, {"hp_lvl", "80"},  {"mp_lvl", "72"},
                                {"cp_top", "40"},  {"cp_left", "12"}, {"hp_top", "58"},
                                {"hp_left", "12"}, {"mp_top", "76"},  {"mp_left", "12"}};
  for (const auto& [key, value] : positions) file.write_string("coordinate_system", key, value);
}

TEST_F(ProfileWrite, SavingTwiceLeavesTheFileByteIdentical) {
  const fs::path path = dir_ / "config.ini";
  ProfileFile file(path.string(), LineEnd::Lf);
  save_profile(file);
  EXPECT_EQ(slurp(path), slurp(fs::path(BARKEEP_TEST_DATA) / "profile" / "saved.ini"));

  // A hand-edited file with its own layout keeps it too.
  const std::string hand = "[key activation]\r\nbutton_1 = 112\r\n" + [&] {
    std::string s = slurp(path);
    for (std::size_t at = 0; (at = s.find('\n', at)) != std::string::npos; at += 2) {
      s.replace(at, 1, "\r\n");
    }
    return s;
  }();
  for (const std::string& before : {slurp(path), hand}) {
    spit(path, before);
    save_profile(file);
    EXPECT_EQ(slurp(path), before);
  }
}

TEST_F(ProfileWrite, ReadOnlyFileIsAnErrorAndStaysAsItWas) {
  const fs::path path = dir_ / "config.ini";
  spit(path, "[interval]\ncp_int=300\n");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  ProfileFile file(path.string());
  try {
    file.write_integer("interval", "cp_int", 1000);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  EXPECT_THROW(file.write_integer("interval", "hp_int", 1000), Error);
  EXPECT_EQ(slurp(path), "[interval]\ncp_int=300\n");
  EXPECT_EQ(files(), std::vector<std::string>{"config.ini"});
  // A read-only file refuses even a value it already holds.
  EXPECT_THROW(file.write_integer("interval", "cp_int", 300), Error);
  EXPECT_EQ(slurp(path), "[interval]\ncp_int=300\n");
}

TEST_F(ProfileWrite, MissingFolderIsAnErrorAndCreatesNothing) {
  const fs::path path = dir_ / "gone" / "config.ini";
  ProfileFile file(path.string());
  try {
    file.write_string("cp_hp_mp", "cp_on", "true");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(ProfileWrite, FolderInPlaceOfTheFileIsAnError) {
  fs::create_directory(dir_ / "config.ini");
  ProfileFile file((dir_ / "config.ini").string());
  EXPECT_THROW(file.write_string("cp_hp_mp", "cp_on", "true"), Error);
  EXPECT_TRUE(fs::is_directory(dir_ / "config.ini"));
}

TEST_F(ProfileWrite, TextThatCannotBeOneLineIsAnError) {
  const fs::path path = dir_ / "config.ini";
  spit(path, "[colors]\ncp_color=255\n");
  ProfileFile file(path.string());
  const Write bad[] = {{"colors", "cp_color", "1\n[interval]"},
                       {"colors", "cp_color", "1\r2"},
                       {"colors", "cp_color",
                        std::string("1\0"
                                    "2",
                                    3)},
                       {"col]ors", "cp_color", "1"},
                       {"colors", "cp=color", "1"},
                       {"colors", " ", "1"},
                       {"colors", "[cp_color", "1"}};
  for (const Write& w : bad) {
    SCOPED_TRACE(w.section + "/" + w.key);
    EXPECT_THROW(file.write_string(w.section, w.key, w.value), Error);
  }
  EXPECT_EQ(slurp(path), "[colors]\ncp_color=255\n");
}

TEST_F(ProfileWrite, ReplacingKeepsPermissionsAndSymbolicLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need extra rights on Windows";
#endif
  const fs::path real = dir_ / "real.ini";
  const fs::path link = dir_ / "config.ini";
  spit(real, "[interval]\ncp_int=300\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  ProfileFile file(link.string());
  file.write_integer("interval", "cp_int", 1000);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(real), "[interval]\ncp_int=1000\n");
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace bk
