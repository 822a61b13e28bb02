// A save killed at any moment: config.ini holds the old profile or the new one, never a mix
// of the two, and what a dead save leaves behind goes at the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "support/files.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

using test::slurp;

// The eighteen keys of one save; every value differs between the two set-ups.
ProfileWrites set_up(int which) {
  ProfileWrites w;
  for (const char* key : {"cp_on", "hp_on", "mp_on"}) {
    w.write_string("cp_hp_mp", key, which == 0 ? "true" : "false");
  }
  const char* numbers[][2] = {{"interval", "cp_int"},           {"interval", "hp_int"},
                              {"interval", "mp_int"},           {"colors", "cp_color"},
                              {"colors", "hp_color"},           {"colors", "mp_color"},
                              {"coordinate_system", "cp_lvl"},  {"coordinate_system", "hp_lvl"},
                              {"coordinate_system", "mp_lvl"},  {"coordinate_system", "cp_top"},
                              {"coordinate_system", "cp_left"}, {"coordinate_system", "hp_top"},
                              {"coordinate_system", "hp_left"}, {"coordinate_system", "mp_top"},
                              {"coordinate_system", "mp_left"}};
  int n = which == 0 ? 100 : 200;
  for (const auto& [section, key] : numbers) w.write_integer(section, key, ++n);
  return w;
}

std::vector<std::string> others_than_config(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename() != "config.ini") out.push_back(e.path().filename().string());
  }
  return out;
}

TEST(ProfileKill, ASaveKilledAtAnyMomentLeavesTheOldProfileOrTheNew) {
  const fs::path dir = fs::temp_directory_path() / ("barkeep-kill-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  const fs::path path = dir / "config.ini";
  const ProfileWrites profiles[] = {set_up(0), set_up(1)};
  ProfileFile file(path.string(), LineEnd::Lf);
  file.write(profiles[1]);
  const std::string second = slurp(path);
  file.write(profiles[0]);
  const std::string first = slurp(path);
  ASSERT_NE(first, second);

  // Spread the kills over a few saves' time, whatever this machine's disk takes.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) file.write(profiles[i % 2]);
  const auto per_save = (std::chrono::steady_clock::now() - start) / 10;

  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int litter = 0;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ProfileFile saver(path.string(), LineEnd::Lf);
      try {
        for (int i = 0;; ++i) saver.write(profiles[i % 2]);
      } catch (...) {
        _exit(2);
      }
    }
    const auto wait = std::chrono::nanoseconds(std::uniform_int_distribution<long long>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(per_save * 3).count())(random));
    const timespec ts{static_cast<time_t>(wait.count() / 1'000'000'000),
                      static_cast<long>(wait.count() % 1'000'000'000)};
    ::nanosleep(&ts, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;

    const std::string now = slurp(path);
    ASSERT_TRUE(now == first || now == second) << "kill " << kill << " left:\n" << now;
    // A kill between naming the new file and renaming it leaves one temp file; the next
    // save removes it, so there is never more than one.
    const std::vector<std::string> left = others_than_config(dir);
    ASSERT_LE(left.size(), 1u) << "kill " << kill << " left " << left.size() << " temp files";
    litter += static_cast<int>(left.size());
  }
  std::printf("%d kills, %d leftover temp files seen before the next save\n", kKills, litter);

  file.write(profiles[0]);
  EXPECT_EQ(slurp(path), first);
  EXPECT_EQ(others_than_config(dir), std::vector<std::string>{});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
