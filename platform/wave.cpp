/*
 * Decodes a RIFF WAVE buffer into 16-bit interleaved samples. decode_wave walks the chunks and has
 * read_format check the fmt chunk into a Format of tag, channels, rate and bytes per sample. The
 * data chunk is then converted one sample at a time by sample, which dispatches on the tag to PCM,
 * float, A-law or mu-law expansion. The fmt chunk must come before data, and any unsupported or
 * inconsistent header gives nullopt.
 */
#include "platform/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bk {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kExtensible = 0xFFFE;
// The extensible header's sub-format GUID after its first two bytes (the tag).
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads 1 to 4 bytes little-endian. The caller keeps at + bytes within d.
std::uint32_t le(std::span<const std::uint8_t> d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
  return v;
}

std::int16_t clamp16(double v) {
  // The value is clamped to [-1, 1] and scaled by 32767, so -1.0 gives -32767 and never -32768.
  // 0.5 rounds to 16384.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// G.711 expansions, to the 16-bit range.
std::int16_t from_mu_law(std::uint8_t u) {
  // Worked value: 0xFF inverts to 0, the magnitude is 0x84, and the result is 0.
  u = static_cast<std::uint8_t>(~u);
  const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u >> 4) & 0x07);
  return static_cast<std::int16_t>((u & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

std::int16_t from_a_law(std::uint8_t a) {
  // Worked value: 0xD5 becomes 0x80, exponent 0 and magnitude 8, and the set top bit makes it +8.
  a ^= 0x55;
  const int exponent = (a >> 4) & 0x07;
  int magnitude = ((a & 0x0F) << 4) + 8;
  if (exponent != 0) magnitude = (magnitude + 0x100) << (exponent - 1);
  return static_cast<std::int16_t>((a & 0x80) ? magnitude : -magnitude);
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  int container = 0;  // bytes per sample
};

std::optional<Format> read_format(std::span<const std::uint8_t> d, std::size_t at,
                                  std::uint32_t size) {
  // The plain header needs 16 bytes; every offset read below lies within them.
  if (size < 16) return std::nullopt;
  Format f;
  f.tag = static_cast<std::uint16_t>(le(d, at, 2));
  f.channels = static_cast<int>(le(d, at + 2, 2));
  f.rate = le(d, at + 4, 4);
  // Bytes per sample come from block align divided by channels. For 24-bit stereo, an align of 6
  // gives a container of 3. bits is only checked to fit the container.
  const auto align = static_cast<int>(le(d, at + 12, 2));
  const auto bits = static_cast<int>(le(d, at + 14, 2));
  if (f.tag == kExtensible) {
    // The real tag is taken from offset 24, and only when the bytes at offset 26 match kGuidTail.
    if (size < 40 || std::memcmp(d.data() + at + 26, kGuidTail, sizeof kGuidTail) != 0) {
      return std::nullopt;
    }
    f.tag = static_cast<std::uint16_t>(le(d, at + 24, 2));
  }
  // Channels must be 1 to 8 and the rate 1000 to 384000 frames per second.
  if (f.channels < 1 || f.channels > 8 || f.rate < 1000 || f.rate > 384000) return std::nullopt;
  if (align % f.channels != 0) return std::nullopt;
  f.container = align / f.channels;
  if (bits < 1 || bits > f.container * 8) return std::nullopt;
  switch (f.tag) {
    case kPcm:
      if (f.container < 1 || f.container > 4) return std::nullopt;
      break;
    case kFloat:
      if (f.container != 4 && f.container != 8) return std::nullopt;
      break;
    case kALaw:
    case kMuLaw:
      if (f.container != 1) return std::nullopt;
      break;
    default:
      return std::nullopt;  // compressed
  }
  return f;
}

std::int16_t sample(const Format& f, std::span<const std::uint8_t> d, std::size_t at) {
  switch (f.tag) {
    case kPcm:
      // 8-bit PCM is unsigned around 128: 0 gives -32768 and 255 gives 32512.
      if (f.container == 1) return static_cast<std::int16_t>((d[at] - 128) * 256);
      // The top 16 bits of a signed little-endian sample.
      return static_cast<std::int16_t>(le(d, at + static_cast<std::size_t>(f.container) - 2, 2));
    case kFloat:
      if (f.container == 4) {
        const std::uint32_t bits = le(d, at, 4);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        // NaN becomes silence; infinities clamp to full scale.
        return std::isnan(v) ? 0 : clamp16(v);
      } else {
        // The 64-bit pattern is built from two 32-bit little-endian halves.
        const std::uint64_t bits = le(d, at, 4) | (std::uint64_t{le(d, at + 4, 4)} << 32);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return std::isnan(v) ? 0 : clamp16(v);
      }
    case kALaw:
      return from_a_law(d[at]);
    // Because read_format admits only four tags, the only tag that reaches this is mu-law.
    default:
      return from_mu_law(d[at]);
  }
}

}  // namespace

std::optional<Wave> decode_wave(std::span<const std::uint8_t> d) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= d.size()) {
    const std::uint32_t size = le(d, at + 4, 4);
    const std::size_t body = at + 8;
    const std::size_t available = d.size() - body;
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0) {
      // A fmt chunk must lie wholly within the buffer.
      if (size > available) return std::nullopt;
      format = read_format(d, body, size);
      if (!format) return std::nullopt;
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      // A data chunk before the fmt chunk is rejected.
      if (!format) return std::nullopt;
      // A file cut short (or written as a stream) plays what it holds.
      const std::size_t frame_bytes =
          static_cast<std::size_t>(format->container * format->channels);
      // A trailing partial frame is dropped: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2
      // frames.
      const std::size_t frames = std::min<std::size_t>(size, available) / frame_bytes;
      Wave w;
      w.rate = static_cast<int>(format->rate);
      w.channels = format->channels;
      w.samples.resize(frames * static_cast<std::size_t>(w.channels));
      const auto step = static_cast<std::size_t>(format->container);
      for (std::size_t i = 0; i < w.samples.size(); ++i) {
        // Samples are read container bytes apart, keeping the file's interleaved channel order.
        w.samples[i] = sample(*format, d, body + i * step);
      }
      return w;
    }
    // Any other chunk that runs past the end stops the walk, which ends in nullopt.
    if (size > available) break;
    // Odd-sized chunks carry a pad byte, skipped as in the length scan of the simulated desktop.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace bk
