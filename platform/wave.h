// RIFF WAVE files decoded once, for playing: integer PCM of 8, 16, 24 or 32
// bits, IEEE float of 32 or 64 bits, A-law and mu-law, with the plain or the
// extensible format header, to interleaved 16-bit samples at the file's rate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bk {

struct Wave {
  int rate = 0;                       // frames per second
  int channels = 0;                   // 1 to 8
  std::vector<std::int16_t> samples;  // interleaved, frames() * channels

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  // Whole milliseconds, rounded down.
  int length_ms() const {
    return rate > 0 ? static_cast<int>(frames() * 1000 / static_cast<unsigned>(rate)) : 0;
  }
};

// nullopt for anything that is not one of the formats above (compressed
// audio, a broken header, data before the format).
std::optional<Wave> decode_wave(std::span<const std::uint8_t> file);

}  // namespace bk
