// The settings file on disk: saves through symbolic links, pipes and devices in its place,
// its size, owner and permissions, and temp files left by a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "settings/profile_disk.h"
#include "settings/profile_file.h"
#include "support/files.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

using test::slurp;

// Writes the bytes exactly as given, in binary so no newline is translated, and truncates whatever
// file was there.
void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// One setting before and after a save of cp_int=1000; tests compare whole files against these, so
// a save must keep LF line ends and add nothing else.
constexpr char kBefore[] = "[interval]\ncp_int=300\n";
constexpr char kAfter[] = "[interval]\ncp_int=1000\n";

class ProfileDisk : public ::testing::Test {
 protected:
  // Each test gets its own folder, named by a random number and the test's name, so runs side by
  // side or leftovers from a crashed run do not collide.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("barkeep-disk-" + std::to_string(std::random_device()()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Every entry under the folder, as relative paths, links not followed.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    // A link is listed as an entry of its own and folders it leads to are not entered, so a save
    // that replaced a link with a file, or left a temp file, changes this list.
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      out.push_back(e.path().lexically_relative(dir_).string());
    }
    // Sorted so comparisons do not depend on the order the folder is read in.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path config() const { return dir_ / "config.ini"; }
  fs::path dir_;
};

struct LinkCase {
  const char* name;
  // Receives the test's folder; final_file is relative to it, and is empty where no save may
  // succeed.
  std::function<void(const fs::path&)> lay_out;  // builds config.ini and what it leads to
  const char* final_file;                        // the file the save must write
};

TEST_F(ProfileDisk, SavesGoThroughLinksToTheFileTheyName) {
  const LinkCase cases[] = {
      {"a link beside its file",
       [](const fs::path& d) {
         spit(d / "real.ini", kBefore);
         fs::create_symlink("real.ini", d / "config.ini");
       },
       "real.ini"},
      {"an absolute link into another folder",
       [](const fs::path& d) {
         fs::create_directory(d / "profiles");
         spit(d / "profiles" / "game.ini", kBefore);
         fs::create_symlink(d / "profiles" / "game.ini", d / "config.ini");
       },
       "profiles/game.ini"},
      {"a chain: each relative link is read from its own folder",
       [](const fs::path& d) {
         fs::create_directory(d / "sub");
         spit(d / "real.ini", kBefore);
         fs::create_symlink("sub/link.ini", d / "config.ini");
         fs::create_symlink("../real.ini", d / "sub" / "link.ini");
       },
       "real.ini"},
      {"a dangling link: its file is created",
       [](const fs::path& d) {
         fs::create_directory(d / "profiles");
         fs::create_symlink("profiles/game.ini", d / "config.ini");
       },
       "profiles/game.ini"},
      {"a dangling chain",
       [](const fs::path& d) {
         fs::create_symlink("a.ini", d / "config.ini");
         fs::create_symlink("b.ini", d / "a.ini");
       },
       "b.ini"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share dir_, so each starts from an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.lay_out(dir_);
    const std::vector<std::string> before = entries();
    // A dangling link's file is created by the save, so the expected listing gains exactly that
    // one entry.
    const bool existed = fs::exists(dir_ / c.final_file);

    // LineEnd::Lf so the bytes written match kAfter exactly.
    ProfileFile file(config().string(), LineEnd::Lf);
    file.write_integer("interval", "cp_int", 1000);

    // The link itself stays a link, and what it leads to is written as a regular file rather than
    // replaced by another link.
    EXPECT_TRUE(fs::is_symlink(config()));
    EXPECT_FALSE(fs::is_symlink(dir_ / c.final_file));
    EXPECT_EQ(slurp(dir_ / c.final_file), kAfter);
    // The same object reads back what it saved.
    EXPECT_EQ(file.read_integer("interval", "cp_int", 0), 1000);
    std::vector<std::string> after = before;
    if (!existed) after.push_back(c.final_file);
    std::sort(after.begin(), after.end());
    // Only the created file may be new; a temp file left behind or a link turned into a file fails
    // here.
    EXPECT_EQ(entries(), after) << "links kept, nothing else left behind";
  }
}

TEST_F(ProfileDisk, ALinkThatLeadsNowhereWritableIsAnError) {
  const LinkCase cases[] = {
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink("a.ini", d / "config.ini");
         fs::create_symlink("config.ini", d / "a.ini");
       },
       ""},
      {"a dangling link into a missing folder",
       [](const fs::path& d) { fs::create_symlink("gone/game.ini", d / "config.ini"); }, ""},
      {"a link to a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "folder");
         fs::create_symlink("folder", d / "config.ini");
       },
       ""},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.lay_out(dir_);
    const std::vector<std::string> before = entries();
    ProfileFile file(config().string());
    try {
      file.write_integer("interval", "cp_int", 1000);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // The message names the path the caller gave, not where the links lead.
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + config().string());
    }
    // A failed save is not kept in memory either: the read falls back to its default of 7.
    EXPECT_EQ(file.read_integer("interval", "cp_int", 7), 7);
    EXPECT_EQ(entries(), before);
  }
}

// Nothing that is not a regular file is read (a pipe would block the start-up for good, a
// device could be read forever) or replaced.
TEST_F(ProfileDisk, PipesDevicesAndFoldersReadAsMissingAndRefuseSaves) {
  const LinkCase cases[] = {
      {"a pipe",
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "config.ini").c_str(), 0644), 0); }, ""},
      {"a link to a pipe",
       [](const fs::path& d) {
         ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", d / "config.ini");
       },
       ""},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "config.ini"); }, ""},
      {"a link to /dev/zero",
       [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "config.ini"); }, ""},
      {"a link to /dev/null",
       [](const fs::path& d) { fs::create_symlink("/dev/null", d / "config.ini"); }, ""},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.lay_out(dir_);
    const std::vector<std::string> before = entries();
    // Taken through the link, so a pipe or device behind a link is compared as well.
    const fs::file_type type = fs::status(config()).type();
    ProfileFile file(config().string());
    // Nothing is read from these, so every read falls back to its default.
    EXPECT_EQ(file.read_string("key activation", "button_1", "9"), "9");
    EXPECT_EQ(file.read_integer("key activation", "button_2", 27), 27);
    EXPECT_THROW(file.write_integer("interval", "cp_int", 1000), Error);
    // The save must not replace the pipe, folder or device with a regular file.
    EXPECT_EQ(fs::status(config()).type(), type);
    EXPECT_EQ(entries(), before);
  }
}

TEST_F(ProfileDisk, AFileBeyondTheSizeOfASettingsFileReadsAsMissing) {
  // Up to the limit a file is read as usual.
  std::string full = kBefore;
  // Padded with spaces to exactly the limit; the setting on the first lines still reads.
  full.resize(disk::kMaxSettingsSize, ' ');
  spit(config(), full);
  ProfileFile file(config().string());
  EXPECT_EQ(file.read_integer("interval", "cp_int", 0), 300);

  // A gigabyte with no data in it: read only up to the limit, and left as it is.
  spit(config(), kBefore);
  // 1 << 30 is 1073741824 zero bytes, far over the limit.
  fs::resize_file(config(), std::uintmax_t{1} << 30);
  // The same object that read 300 above now reads the default, so the oversized file is treated as
  // missing.
  EXPECT_EQ(file.read_integer("interval", "cp_int", 0), 0);
  EXPECT_THROW(file.write_integer("interval", "cp_int", 1000), Error);
  // The file is neither truncated nor replaced, and no temp file is left beside it.
  EXPECT_EQ(fs::file_size(config()), std::uintmax_t{1} << 30);
  EXPECT_EQ(entries(), std::vector<std::string>{"config.ini"});
}

TEST_F(ProfileDisk, PermissionsAndOwnerStay) {
  // Private, world-readable and group-writable modes, each of which must survive a save.
  for (const fs::perms mode :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write}) {
    spit(config(), kBefore);
    fs::permissions(config(), mode);
    if (::geteuid() == 0) {
      // Only root can give the file away; then the owner checks below cover a file the test does
      // not own, while as another user only the mode is checked.
      ASSERT_EQ(::chown(config().c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(config().c_str(), &before), 0);

    ProfileFile(config().string()).write_integer("interval", "cp_int", 1000);

    struct stat after {};
    ASSERT_EQ(::stat(config().c_str(), &after), 0);
    EXPECT_EQ(slurp(config()), kAfter);
    // st_mode also holds the file type, so this checks the file is still a regular file.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
}

TEST_F(ProfileDisk, ANewFileGetsTheUsualMode) {
  // The umask can only be read by setting it, so it is set and the old one put back at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ProfileFile(config().string()).write_integer("interval", "cp_int", 1000);
  struct stat st {};
  ASSERT_EQ(::stat(config().c_str(), &st), 0);
  // & 07777 drops the type bits; with a mask of 022 the expected mode is 0644.
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

// Someone else's file that we may write but could not give back to its owner is not taken
// over silently: the save fails and the file stays theirs, as it was.
TEST_F(ProfileDisk, AFileThatWouldChangeHandsIsNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to lay out another user's file";
  // The folder is open to everyone, so the child's failure cannot come from being unable to make
  // files in it.
  fs::permissions(dir_, fs::perms::all);
  spit(config(), kBefore);
  // Mode 0666: the child may read and write the file itself.
  fs::permissions(config(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read |
                                fs::perms::others_write);
  // An owner that is neither root nor the id the child takes.
  ASSERT_EQ(::chown(config().c_str(), 65533, 65533), 0);

  // Only the child gives up root; the parent keeps it to check the result and clean up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As the user "nobody", who may write the file but not own it.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
    try {
      ProfileFile(config().string()).write_integer("interval", "cp_int", 1000);
    } catch (const Error&) {
      // Exit 0 means the save was refused, as wanted.
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save went ahead, 3: could not become nobody";
  struct stat st {};
  ASSERT_EQ(::stat(config().c_str(), &st), 0);
  // Owner, content and listing are all as before: the save left no temp file.
  EXPECT_EQ(st.st_uid, 65533u);
  EXPECT_EQ(slurp(config()), kBefore);
  EXPECT_EQ(entries(), std::vector<std::string>{"config.ini"});
}

// The one trade-off of replacing the file: a hard link keeps the old content.
TEST_F(ProfileDisk, AHardLinkKeepsTheOldFile) {
  spit(config(), kBefore);
  fs::create_hard_link(config(), dir_ / "copy.ini");
  // The save replaces the file, so config.ini gets the new content while copy.ini still holds the
  // old one.
  ProfileFile(config().string()).write_integer("interval", "cp_int", 1000);
  EXPECT_EQ(slurp(config()), kAfter);
  EXPECT_EQ(slurp(dir_ / "copy.ini"), kBefore);
}

TEST(ProfileTempNames, OnlyOurPatternNamesAProcess) {
  // Names are NAME.PID.N.tmp.
  EXPECT_EQ(disk::temp_name("config.ini", 4242, 7), "config.ini.4242.7.tmp");
  struct Case {
    const char* name;
    unsigned long pid;
  };
  // temp_owner gives the pid or 0: a missing or empty field, a non-digit, a trailing suffix,
  // another name, another case, or an eleven-digit pid all give 0.
  const Case cases[] = {
      {"config.ini.4242.7.tmp", 4242},
      {"config.ini.1.0.tmp", 1},
      {"config.ini.4242.tmp", 0},
      {"config.ini.4242.7.tmp.bak", 0},
      {"config.ini.x42.7.tmp", 0},
      {"config.ini.42.7x.tmp", 0},
      {"config.ini..7.tmp", 0},
      {"config.ini.42..tmp", 0},
      {"other.ini.42.7.tmp", 0},
      {"config.ini", 0},
      {"config.ini.bak", 0},
      {"Config.ini.42.7.tmp", 0},
      {"config.ini.99999999999.0.tmp", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(disk::temp_owner("config.ini", c.name), c.pid) << c.name;
}

// A dead process's temp files go at the next save; a live one's, and anything else, stay.
TEST_F(ProfileDisk, TempFilesOfDeadProcessesGoAtTheNextSave) {
  // This child exits at once and is reaped, so its pid names a process that is gone.
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const pid_t alive = ::fork();
  ASSERT_GE(alive, 0);
  // This child waits in pause until it is killed after the save, so its pid is live throughout.
  if (alive == 0) {
    ::pause();
    _exit(0);
  }
  const auto name = [](pid_t pid, int n) {
    return disk::temp_name("config.ini", static_cast<unsigned long>(pid), n);
  };
  spit(config(), kBefore);
  // Only the two plain temp files of the dead process match and should go; the live one's, the one
  // with an extra x, the .bak and other.ini's temp stay.
  for (const std::string& f : {name(dead, 0), name(dead, 1), name(alive, 0), name(dead, 2) + "x",
                               std::string("config.ini.bak"),
                               disk::temp_name("other.ini", static_cast<unsigned long>(dead), 0)}) {
    spit(dir_ / f, "[half");
  }
  // A folder and a link under a dead process's temp name stay too: only regular files are removed.
  fs::create_directory(dir_ / name(dead, 3));
  fs::create_symlink("config.ini", dir_ / name(dead, 4));

  ProfileFile(config().string()).write_integer("interval", "cp_int", 1000);
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);

  std::vector<std::string> left = {
      "config.ini",
      name(alive, 0),
      name(dead, 2) + "x",
      "config.ini.bak",
      disk::temp_name("other.ini", static_cast<unsigned long>(dead), 0),
      name(dead, 3),
      name(dead, 4)};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entries(), left);
  EXPECT_EQ(slurp(config()), kAfter);
}

TEST_F(ProfileDisk, FolderNamesInAnyScript) {
  // Folder names in Cyrillic and Chinese, given to the path as UTF-8.
  const fs::path folder = dir_ / fs::path(u8"Мои программы") / fs::path(u8"资料 Barkeep");
  fs::create_directories(folder);
  const std::string path = (folder / "config.ini").string();
  ProfileFile file(path);
  file.write_string("colors", "cp_color", "255");
  EXPECT_EQ(file.read_string("colors", "cp_color", "---"), "255");
  // Without a LineEnd, a new file is written with LF line ends, section first.
  EXPECT_EQ(slurp(folder / "config.ini"), "[colors]\ncp_color=255\n");
  // Through a link whose own name and target are not ASCII either.
  fs::create_symlink(fs::path(u8"资料 Barkeep/config.ini"),
                     dir_ / fs::path(u8"Мои программы") / fs::path(u8"профиль.ini"));
  ProfileFile linked((dir_ / fs::path(u8"Мои программы") / fs::path(u8"профиль.ini")).string());
  linked.write_string("colors", "cp_color", "128");
  // The first object reads what was saved through the link, so both name the same file.
  EXPECT_EQ(file.read_string("colors", "cp_color", "---"), "128");
}

}  // namespace
}  // namespace bk
