// Wave files on the simulated desktop: real files are opened and measured;
// playing follows the virtual clock and is recorded.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace bk {
namespace {

// This reads four bytes little-endian: 01 02 03 04 gives 0x04030201. The caller must keep at + 4
// within the data.
std::uint32_t le32(const std::vector<char>& d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<std::size_t>(i)]);
  return v;
}

// Length in milliseconds of a RIFF WAVE file, or nullopt.
std::optional<int> wave_length_ms(const std::vector<char>& d) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::uint32_t byte_rate = 0;
  std::size_t at = 12;
  while (at + 8 <= d.size()) {
    const std::uint32_t size = le32(d, at + 4);
    // The byte rate sits 16 bytes into the chunk header. A fmt chunk too short to hold it leaves
    // byte_rate at 0, and the data chunk then yields nullopt.
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && at + 20 <= d.size()) {
      byte_rate = le32(d, at + 16);
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      // A data chunk before any usable fmt chunk means no length.
      if (byte_rate == 0) return std::nullopt;
      // The declared size is clipped to the bytes actually present. For example, 88200 bytes at
      // 176400 bytes per second give 500 ms.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, d.size() - at - 8);
      return static_cast<int>(bytes * 1000 / byte_rate);
    }
    // RIFF pads odd-sized chunks to even length, so a chunk of size 5 advances 14 bytes.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

// The position is computed lazily from the virtual clock. Each public call settles first, so reads
// and changes see the current position.
class SimDesktop::Sound : public SoundDevice {
 public:
  Sound(SimDesktop& desk, std::string path, int length)
      : desk_(desk), path_(std::move(path)), length_(length) {}

  int length_ms() override { return length_; }
  int position_ms() override {
    settle();
    return position_;
  }
  void seek_to_start() override {
    settle();
    // Seeking stops playback and rewinds to 0.
    playing_ = false;
    position_ = 0;
  }
  int play() override {
    settle();
    // Every play call is logged with the time, path, position and playing flag, even one that
    // starts nothing.
    desk_.sounds_.push_back({desk_.now_, path_, position_, playing_});
    // Play while already playing, or at the end, does not restart. Starting records the clock and
    // the position to measure from.
    if (!playing_ && position_ < length_) {
      playing_ = true;
      started_at_ = desk_.now_;
      started_from_ = position_;
    }
    return 0;
  }

 private:
  void settle() {
    if (!playing_) return;
    // The position is the start position plus elapsed time, capped at length. Started from 200 at
    // 1000, it reads 700 at 1500.
    position_ = static_cast<int>(
        std::min<std::int64_t>(length_, started_from_ + (desk_.now_ - started_at_)));
    // Reaching the end stops playback, so a later play at the end does nothing until
    // seek_to_start.
    if (position_ >= length_) playing_ = false;
  }

  SimDesktop& desk_;
  std::string path_;
  int length_;
  int position_ = 0;
  bool playing_ = false;
  std::int64_t started_at_ = 0;
  int started_from_ = 0;
};

std::unique_ptr<SoundDevice> SimDesktop::open_sound(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "Cannot find the specified file. Make sure the path and filename are correct.";
    return nullptr;
  }
  // The whole file is read into memory before parsing.
  const std::vector<char> data((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
  const auto length = wave_length_ms(data);
  if (!length) {
    error =
        "The specified file cannot be played on the specified MCI device. The file may be "
        "corrupt, or not in the correct format.";
    return nullptr;
  }
  // The sound keeps a reference to this desktop and must not outlive it.
  return std::make_unique<Sound>(*this, path, *length);
}

}  // namespace bk
