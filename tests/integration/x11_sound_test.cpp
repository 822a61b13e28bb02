// The X11 backend's sound: every device of this process writes to a file, so
// what a cue plays can be checked on any machine.
#include "x11_backend_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace bk {
namespace {

// Every sound device of this process is ALSA's file plugin over its null
// device: what a cue plays lands in a file, on any machine.
std::filesystem::path sound_dir() {
  return std::filesystem::temp_directory_path() / ("bk-x11-alsa-" + std::to_string(getpid()));
}
std::filesystem::path played_file() {
  return sound_dir() / "played.raw";
}

class SoundToFile : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::create_directories(sound_dir());
    std::ofstream(sound_dir() / ".asoundrc")
        << "pcm.!default { type file; slave.pcm \"null\"; file \"" << played_file().string()
        << "\"; format \"raw\" }\n";
    // ALSA reads ~/.asoundrc when the first device opens.
    setenv("HOME", sound_dir().c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(sound_dir()); }
};
const ::testing::Environment* const kSoundToFile =
    ::testing::AddGlobalTestEnvironment(new SoundToFile);

// A 16-bit mono wave of `ms` at 8000 Hz; its samples, as they play, in `pcm`.
std::string write_wave(const std::string& path, int ms, std::string* pcm = nullptr) {
  const int rate = 8000;
  const int samples = rate * ms / 1000;
  std::string data;
  for (int i = 0; i < samples; ++i) {
    const auto v = static_cast<std::uint16_t>((i % 40) * 100 + i / 400);
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>(v >> 8));
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(static_cast<std::uint32_t>(36 + data.size()));
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(static_cast<std::uint32_t>(data.size()));
  f << data;
  if (pcm) *pcm = data;
  return path;
}

std::string played() {
  std::ifstream f(played_file(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Empties the played file and opens a cue of `ms`; its samples in `pcm`.
std::unique_ptr<SoundDevice> fresh_cue(X11Platform& p, const char* name, int ms, std::string& pcm) {
  std::filesystem::remove(played_file());
  std::string error;
  return p.open_sound(write_wave((sound_dir() / name).string(), ms, &pcm), error);
}

// Plays `cue` and waits until `pcm` has been written whole.
::testing::AssertionResult plays_whole(X11Platform& p, RecordingHost& host, SoundDevice& cue,
                                       const std::string& pcm) {
  cue.play();
  if (!host.run_until(p, [&] { return played().size() >= pcm.size(); }))
    return ::testing::AssertionFailure() << played().size() << " of " << pcm.size() << " bytes";
  if (played() != pcm) return ::testing::AssertionFailure() << "other bytes were played";
  return ::testing::AssertionSuccess();
}

// The device opens at the loop's first pass after the file was opened (at
// start-up), so the first cue never waits for the audio system; a cue is
// written to it whole.
TEST(X11Backend, ACuesDeviceOpensBeforeItsFirstPlayAndTakesTheWholeCueAtOnce) {
  X11Platform p;
  RecordingHost host;
  std::string pcm;
  auto cue = fresh_cue(p, "cue.wav", 150, pcm);
  ASSERT_NE(cue, nullptr);
  ASSERT_TRUE(host.run_until(p, [&] { return std::filesystem::exists(played_file()); }))
      << "opened before any play";
  EXPECT_EQ(played(), "");
  EXPECT_TRUE(plays_whole(p, host, *cue, pcm));
}

TEST(X11Backend, ACueLongerThanTheDevicesBufferIsWrittenAsItPlays) {
  X11Platform p;
  RecordingHost host;
  std::string pcm;
  auto cue = fresh_cue(p, "long.wav", 3000, pcm);
  ASSERT_NE(cue, nullptr);
  EXPECT_TRUE(plays_whole(p, host, *cue, pcm));
}

TEST(X11Backend, SoundOpensWavesAndFollowsItsPlayback) {
  X11Platform p;
  RecordingHost host;
  const auto dir =
      std::filesystem::temp_directory_path() / ("bk-x11-sound-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_EQ(p.open_sound((dir / "missing.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The specified file could not be found.");
  std::ofstream((dir / "text.wav").string()) << "not a wave";
  error.clear();
  EXPECT_EQ(p.open_sound((dir / "text.wav").string(), error), nullptr);
  EXPECT_EQ(error, "The file is not a valid wave file.");

  // Long enough that no stall of a busy machine lets it end between two looks.
  auto cue = p.open_sound(write_wave((dir / "cue.wav").string(), 2000), error);
  ASSERT_NE(cue, nullptr);
  EXPECT_EQ(cue->length_ms(), 2000);
  EXPECT_EQ(cue->position_ms(), 0);
  EXPECT_EQ(cue->play(), 0);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() > 0; }));
  const int early = cue->position_ms();
  EXPECT_LT(early, 2000);
  cue->play();  // still sounding: goes on, not from the start
  EXPECT_GE(cue->position_ms(), early);
  ASSERT_TRUE(host.run_until(p, [&] { return cue->position_ms() == cue->length_ms(); }));
  cue->play();  // at its end nothing sounds until a rewind
  EXPECT_EQ(cue->position_ms(), 2000);
  cue->seek_to_start();
  EXPECT_EQ(cue->position_ms(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bk
