// Writing the settings file: exact bytes after each write, and failures that keep the file.
#include <gtest/gtest.h>

#include "support/files.h"
#include "unit/golden_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16.h"
#include "settings/profile_file.h"

namespace bk {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::slurp;

void spit(const fs::path& path, const std::string& bytes) {
  // Binary mode writes the bytes with no line-end translation. The temporary stream closes,
  // flushing them, before the call returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder per test, removed afterwards.
class ProfileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number plus the test name keeps each test's folder apart from other tests and other
    // runs.
    dir_ = fs::temp_directory_path() /
           ("barkeep-profile-" + std::to_string(std::random_device()()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions on the folder are restored before removal. The error_code overloads report
    // failures instead of throwing out of TearDown.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Names come in directory order, unsorted, so a comparison with more than one name must sort
  // first.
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

// UTF-8 text as a UTF-16 file with its byte-order mark.
std::string utf16le(std::string_view utf8) {
  // The mark FF FE comes first, then each UTF-16 code unit from utf16_of, low byte first; for
  // example, "A" gives FF FE 41 00.
  std::string out = "\xFF\xFE";
  for (const char16_t u : utf16_of(utf8)) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}
std::string utf16be(std::string_view utf8) {
  // The mark FE FF comes first, then each code unit high byte first; for example, "A" gives FE FF
  // 00 41.
  std::string out = "\xFE\xFF";
  for (const char16_t u : utf16_of(utf8)) {
    out += static_cast<char>(u >> 8);
    out += static_cast<char>(u & 0xFF);
  }
  return out;
}

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  // This line end is passed to ProfileFile for a file without lines of its own. The cases show it
  // ignored once the file has a line end.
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
      {"a bare key line gets the value instead of a second key",
       "[interval]\nhp_int\nhp_int=300\n",
       LineEnd::Lf,
       {{"interval", "hp_int", "1000"}},
       "[interval]\nhp_int=1000\nhp_int=300\n"},
      {"a bare key keeps its indent and loses its trailing blanks",
       "[cp_hp_mp]\r\n  CP_ON \v\f\r\n",
       LineEnd::Lf,
       {{"cp_hp_mp", "cp_on", "true"}},
       "[cp_hp_mp]\r\n  CP_ON=true\r\n"},
      {"the empty key is rewritten in place",
       "[interval]\n=v\ncp_int=300\n",
       LineEnd::Lf,
       {{"interval", "", "w"}, {"interval", " ", "w"}},
       "[interval]\n=w\ncp_int=300\n"},
      {"the section \"\" is the lines before the first header",
       "; notes\n[interval]\n",
       LineEnd::Lf,
       {{"", "a", "1"}, {" ", "b", "2"}},
       "a=1\nb=2\n; notes\n[interval]\n"},
      {"a header's name runs to its last bracket",
       "[interval]]\ncp_int=1\n[interval] ; [x]\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "2"}, {"a]b", "k", "3"}},
       "[interval]]\ncp_int=1\n[interval] ; [x]\n[interval]\ncp_int=2\n[a]b]\nk=3\n"},
      {"vertical tab, form feed and Ctrl+Z are blanks around a value",
       "[interval]\ncp_int=\v300\f\nhp_int=\x1A"
       "300\x1A\n",
       LineEnd::Lf,
       {{"interval", "cp_int", "1000"}, {"interval", "hp_int", "300"}},
       "[interval]\ncp_int=\v1000\f\nhp_int=\x1A"
       "300\x1A\n"},
      {"a name ends at a NUL",
       "[colors\0x]\ncp_color=1\n"s,
       LineEnd::Lf,
       {{"colors", "cp_color", "2"}},
       "[colors\0x]\ncp_color=2\n"s},
      {"UTF-16 little endian: replaced and added in UTF-16 with its CRLF",
       utf16le("[interval]\r\ncp_int=300\r\n"),
       LineEnd::Lf,
       {{"interval", "cp_int", "1000"},
        {"interval", "hp_int", "200"},
        {"colors", "cp_color", "255"}},
       utf16le("[interval]\r\ncp_int=1000\r\nhp_int=200\r\n[colors]\r\ncp_color=255\r\n")},
      {"UTF-16 big endian, with its LF and no final line end",
       utf16be("[interval]\ncp_int=300"),
       LineEnd::CrLf,
       {{"interval", "hp_int", "1"}},
       utf16be("[interval]\ncp_int=300\nhp_int=1\n")},
      {"UTF-16: values and names in UTF-8 go in as UTF-16",
       utf16le("[colors]\r\n"),
       LineEnd::Lf,
       {{"colors", "mp_color", "\xD0\x96\xE8\xB5\x84"}},
       utf16le("[colors]\r\nmp_color=\xD0\x96\xE8\xB5\x84\r\n")},
      {"UTF-16: a byte-order mark alone gets the new file's line end",
       "\xFE\xFF",
       LineEnd::CrLf,
       {{"cp_hp_mp", "cp_on", "true"}},
       utf16be("[cp_hp_mp]\r\ncp_on=true\r\n")},
      {"UTF-16: an odd last byte stays last",
       utf16le("[interval]\r\n") + "x",
       LineEnd::Lf,
       {{"interval", "cp_int", "1"}},
       utf16le("[interval]\r\ncp_int=1\r\n") + "x"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / "config.ini";
    // Removing the path first keeps the previous case's file out of this one; a nullopt before
    // then means no file at all.
    fs::remove(path);
    if (c.before) spit(path, *c.before);
    ProfileFile file(path.string(), c.new_file_line_end);
    for (const Write& w : c.writes) {
      file.write_string(w.section, w.key, w.value);
      // Each write must read back as written immediately, including through the UTF-16 and
      // odd-name cases.
      EXPECT_EQ(file.read_string(w.section, w.key, "<default>"), w.value) << w.key;
    }
    // The same writes as one batch give the same bytes.
    const std::string one_by_one = slurp(path);
    // The batch starts again from the original bytes, so its result can be compared with the
    // one-by-one result.
    fs::remove(path);
    if (c.before) spit(path, *c.before);
    ProfileWrites batch;
    for (const Write& w : c.writes) batch.write_string(w.section, w.key, w.value);
    // The same ProfileFile is reused for the batch, which works because it reads the file afresh
    // rather than keeping the earlier contents.
    file.write(batch);
    EXPECT_EQ(slurp(path), one_by_one);
    EXPECT_EQ(slurp(path), c.after);
    // Neither way of writing may leave a temp or backup file beside config.ini.
    EXPECT_EQ(files(), std::vector<std::string>{"config.ini"});
  }
}

TEST_F(ProfileWrite, IntegersAreDecimalText) {
  // No file exists, so the given LF line end applies.
  ProfileFile file((dir_ / "config.ini").string(), LineEnd::Lf);
  file.write_integer("coordinate_system", "cp_top", -5);
  // INT32_MIN is written in full as "-2147483648".
  file.write_integer("coordinate_system", "cp_left", INT32_MIN);
  file.write_integer("coordinate_system", "hp_top", 0);
  EXPECT_EQ(slurp(dir_ / "config.ini"),
            "[coordinate_system]\ncp_top=-5\ncp_left=-2147483648\nhp_top=0\n");
}

// The eighteen keys of one save, in the order the save writes them.
ProfileWrites saved_profile() {
  // Intervals are written as integers and positions as strings. The result must still match
  // saved.ini byte for byte, so both forms produce plain decimal text.
  ProfileWrites w;
  w.write_string("cp_hp_mp", "cp_on", "true");
  w.write_string("cp_hp_mp", "hp_on", "false");
  w.write_string("cp_hp_mp", "mp_on", "true");
  w.write_integer("interval", "cp_int", 300);
  w.write_integer("interval", "hp_int", 1000);
  w.write_integer("interval", "mp_int", 200);
  w.write_string("colors", "cp_color", "255");
  w.write_string("colors", "hp_color", "128");
  w.write_string("colors", "mp_color", "mp_kod1");
  const char* positions[][2] = {{"cp_lvl", "160"}, {"hp_lvl", "80"},  {"mp_lvl", "72"},
                                {"cp_top", "40"},  {"cp_left", "12"}, {"hp_top", "58"},
                                {"hp_left", "12"}, {"mp_top", "76"},  {"mp_left", "12"}};
  for (const auto& [key, value] : positions) w.write_string("coordinate_system", key, value);
  return w;
}

void write_one_by_one(ProfileFile& file, const ProfileWrites& writes) {
  // Each edit is replayed as its own write_string, in the order edits() gives them.
  for (const profile::Edit& e : writes.edits()) file.write_string(e.section, e.key, e.value);
}

const fs::path kGolden = fs::path(BARKEEP_TEST_DATA) / "profile";

TEST_F(ProfileWrite, SavingTwiceLeavesTheFileByteIdentical) {
  const fs::path path = dir_ / "config.ini";
  ProfileFile file(path.string(), LineEnd::Lf);
  file.write(saved_profile());
  EXPECT_EQ(slurp(path), slurp(kGolden / "saved.ini"));

  // A hand-edited file with its own layout keeps it too.
  const std::string hand = "[key activation]\r\nbutton_1 = 112\r\n" + [&] {
    std::string s = slurp(path);
    // Stepping by 2 skips the "\r\n" just inserted, so its '\n' is not replaced again; for
    // example, "a\nb\n" becomes "a\r\nb\r\n".
    for (std::size_t at = 0; (at = s.find('\n', at)) != std::string::npos; at += 2) {
      s.replace(at, 1, "\r\n");
    }
    return s;
  }();
  for (const std::string& before : {slurp(path), hand}) {
    spit(path, before);
    file.write(saved_profile());
    // Every value already reads the same, so the save must leave the file byte for byte, whatever
    // its layout.
    EXPECT_EQ(slurp(path), before);
  }
}

// A file Notepad saved as "Unicode" is written back in UTF-16 with its own byte-order mark
// and line ends: NAME.ini after one save is NAME.saved.
TEST_F(ProfileWrite, UnicodeFilesStayUnicode) {
  for (const char* name : {"utf16le", "utf16be"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir_ / "config.ini";
    fs::copy_file(kGolden / (std::string(name) + ".ini"), path,
                  fs::copy_options::overwrite_existing);
    // The LF given here goes unused, because the copied file brings its own line ends.
    ProfileFile file(path.string(), LineEnd::Lf);
    file.write(saved_profile());
    const std::string saved = slurp(kGolden / (std::string(name) + ".saved"));
    EXPECT_EQ(slurp(path), saved);
    const ProfileWrites profile = saved_profile();
    for (const profile::Edit& e : profile.edits()) {
      // Reads of a UTF-16 file return the UTF-8 values that were written.
      EXPECT_EQ(file.read_string(e.section, e.key, "<default>"), e.value) << e.key;
    }
    file.write(saved_profile());
    // A second save of the same values leaves the UTF-16 file unchanged.
    EXPECT_EQ(slurp(path), saved);
  }
}

// One save is one batch; it must leave the bytes that eighteen single writes would.
TEST_F(ProfileWrite, ABatchWritesWhatTheWritesOneByOneWould) {
  const std::vector<fs::path> starts = golden_inputs(kGolden);
  ASSERT_FALSE(starts.empty());
  for (const fs::path& start : starts) {
    SCOPED_TRACE(start.filename().string());
    const fs::path batch_path = dir_ / "batch.ini";
    const fs::path single_path = dir_ / "single.ini";
    fs::copy_file(start, batch_path, fs::copy_options::overwrite_existing);
    fs::copy_file(start, single_path, fs::copy_options::overwrite_existing);
    // Both copies get the same new-file line end, so only batching versus single writes differs
    // between them.
    ProfileFile batch(batch_path.string(), LineEnd::CrLf);
    ProfileFile single(single_path.string(), LineEnd::CrLf);
    batch.write(saved_profile());
    write_one_by_one(single, saved_profile());
    EXPECT_EQ(slurp(batch_path), slurp(single_path));
  }
}

TEST_F(ProfileWrite, ABatchIsAllOrNothing) {
  const fs::path path = dir_ / "config.ini";
  spit(path, "[interval]\ncp_int=300\n");
  ProfileFile file(path.string());
  ProfileWrites writes = saved_profile();
  // The eighteen valid edits come first. The one bad value at the end must still stop all of them.
  writes.write_string("colors", "mp_color", "two\nlines");
  try {
    file.write(writes);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  // None of the batch's valid edits reached the file, and no temp file is left behind.
  EXPECT_EQ(slurp(path), "[interval]\ncp_int=300\n");
  EXPECT_EQ(files(), std::vector<std::string>{"config.ini"});
}

TEST_F(ProfileWrite, ReadOnlyFileIsAnErrorAndStaysAsItWas) {
  const fs::path path = dir_ / "config.ini";
  spit(path, "[interval]\ncp_int=300\n");
  // Removing write permission makes every write to this file fail.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  ProfileFile file(path.string());
  try {
    file.write_integer("interval", "cp_int", 1000);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  // A failed write leaves the object usable, and the next write fails the same way.
  EXPECT_THROW(file.write_integer("interval", "hp_int", 1000), Error);
  EXPECT_EQ(slurp(path), "[interval]\ncp_int=300\n");
  EXPECT_EQ(files(), std::vector<std::string>{"config.ini"});
  // A read-only file refuses even a value it already holds.
  EXPECT_THROW(file.write_integer("interval", "cp_int", 300), Error);
  EXPECT_EQ(slurp(path), "[interval]\ncp_int=300\n");
}

TEST_F(ProfileWrite, MissingFolderIsAnErrorAndCreatesNothing) {
  // The folder "gone" is never created, so the write has nowhere to go.
  const fs::path path = dir_ / "gone" / "config.ini";
  ProfileFile file(path.string());
  try {
    file.write_string("cp_hp_mp", "cp_on", "true");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
  }
  // The failing write creates neither the folder nor any file in dir_.
  EXPECT_TRUE(files().empty());
}

TEST_F(ProfileWrite, FolderInPlaceOfTheFileIsAnError) {
  fs::create_directory(dir_ / "config.ini");
  ProfileFile file((dir_ / "config.ini").string());
  EXPECT_THROW(file.write_string("cp_hp_mp", "cp_on", "true"), Error);
  // The folder at the file's path must still be there after the failed write.
  EXPECT_TRUE(fs::is_directory(dir_ / "config.ini"));
}

// The backup holds the bytes a changing write replaced, as they were (a UTF-16 file too),
// one deep; writes that change nothing, and missing or empty files, leave it alone.
TEST_F(ProfileWrite, TheBackupKeepsTheReplacedBytesOneDeep) {
  const fs::path path = dir_ / "config.ini";
  const fs::path bak = dir_ / "config.ini.bak";
  ProfileFile file(path.string(), LineEnd::Lf);
  // From here on, each changing write first saves the replaced bytes to bak.
  file.keep_backup(bak.string());
  struct Step {
    const char* what;
    std::optional<std::string> file_before;  // nullopt: as the last step left it
    std::string value;                       // written to interval/cp_int
    std::optional<std::string> bak_after;    // nullopt: no backup file
  };
  const std::string unicode = utf16le("[interval]\r\ncp_int=1\r\n");
  // Trace: the write to a missing file has nothing to back up, and rewriting 300 changes nothing.
  // 300→1000 backs up the 300 file, and 1000→200 replaces that backup with the 1000 file. After an
  // empty file is written, the backup still holds the 1000 file. The UTF-16 file's raw bytes are
  // backed up unchanged.
  const Step steps[] = {
      {"a missing file", std::nullopt, "300", std::nullopt},
      {"an unchanged value", std::nullopt, "300", std::nullopt},
      {"a change", std::nullopt, "1000", "[interval]\ncp_int=300\n"},
      {"another change", std::nullopt, "200", "[interval]\ncp_int=1000\n"},
      {"the same again", std::nullopt, "200", "[interval]\ncp_int=1000\n"},
      {"an empty file", "", "5", "[interval]\ncp_int=1000\n"},
      {"a Unicode file", unicode, "2", unicode},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A nullopt file_before keeps the file exactly as the previous step left it.
    if (s.file_before) spit(path, *s.file_before);
    file.write_string("interval", "cp_int", s.value);
    EXPECT_EQ(file.read_string("interval", "cp_int", ""), s.value);
    ASSERT_EQ(fs::exists(bak), s.bak_after.has_value());
    if (s.bak_after) {
      EXPECT_EQ(slurp(bak), *s.bak_after);
    }
  }
  std::vector<std::string> names = files();
  std::sort(names.begin(), names.end());
  // After all steps, only the file and its single backup exist.
  EXPECT_EQ(names, (std::vector<std::string>{"config.ini", "config.ini.bak"}));
}

TEST_F(ProfileWrite, TextThatCannotBeOneLineIsAnError) {
  const fs::path path = dir_ / "config.ini";
  spit(path, "[colors]\ncp_color=255\n");
  ProfileFile file(path.string());
  // Each entry would break the one-line "key=value" form. The cases are a line break, CR or NUL in
  // a value, a line break in a section, and '=', CR or a leading '[' in a key.
  const Write bad[] = {{"colors", "cp_color", "1\n[interval]"},
                       {"colors", "cp_color", "1\r2"},
                       {"colors", "cp_color",
                        std::string("1\0"
                                    "2",
                                    3)},
                       {"col\nors", "cp_color", "1"},
                       {"colors", "cp=color", "1"},
                       {"colors", "cp\rcolor", "1"},
                       {"colors", "[cp_color", "1"}};
  for (const Write& w : bad) {
    SCOPED_TRACE(w.section + "/" + w.key);
    EXPECT_THROW(file.write_string(w.section, w.key, w.value), Error);
  }
  // Not one of the rejected writes changed the file.
  EXPECT_EQ(slurp(path), "[colors]\ncp_color=255\n");
}

}  // namespace
}  // namespace bk
