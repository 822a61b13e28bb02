// Wave files as the sound players decode them: every format a cue comes in,
// to 16-bit samples, and the files they must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/wave.h"

namespace bk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `bytes` bytes of v, least significant first, as RIFF fields are little-endian:
// put(b, 0x1234, 2) appends 0x34 then 0x12.
void put(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// A chunk's four letters, a byte at a time: a range insert of a string literal sets
// off GCC 12's false -Wstringop-overflow inside the vector's reallocation.
void put(Bytes& b, std::string_view four) {
  for (const char c : four) b.push_back(static_cast<std::uint8_t>(c));
}

// The tests fill this by position as {tag, channels, rate, bits, container, extensible_tag};
// fields left out keep these defaults.
struct Fmt {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::uint16_t container = 0;       // bytes per sample; 0: bits / 8
  std::uint16_t extensible_tag = 0;  // non-zero: an extensible header with this sub-format
};

// Block align is container times channels, and the byte rate is rate times that: 16-bit stereo at
// 22050 Hz gives align 4 and 88200 bytes a second.
Bytes fmt_chunk(const Fmt& f) {
  const std::uint16_t container =
      f.container ? f.container : static_cast<std::uint16_t>(f.bits / 8);
  const auto align = static_cast<std::uint16_t>(container * f.channels);
  Bytes c;
  put(c, "fmt ");
  put(c, f.extensible_tag ? 40 : 16, 4);
  put(c, f.extensible_tag ? 0xFFFE : f.tag, 2);
  put(c, f.channels, 2);
  put(c, f.rate, 4);
  put(c, f.rate * align, 4);
  put(c, align, 2);
  put(c, f.bits, 2);
  if (f.extensible_tag) {
    // Count of extension bytes that follow: 2 + 4 + 2 + 14 = 22, which with the 16 base bytes
    // makes the declared size 40.
    put(c, 22, 2);
    put(c, f.bits, 2);
    put(c, 0, 4);  // channel mask
    put(c, f.extensible_tag, 2);
    // WhatIsNotAPlayableWaveIsRefused flips the last of these bytes to build a sub-format the
    // decoder must refuse.
    const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    c.insert(c.end(), tail, tail + 14);
  }
  return c;
}

// The RIFF size counts "WAVE" and every chunk, but not the eight bytes of the RIFF tag and size
// themselves.
Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  put(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  put(b, "RIFF");
  put(b, body.size(), 4);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// The default declared size means the real size; any other value lets a test claim more bytes than
// follow. An odd length gets a pad byte that the declared size leaves out.
Bytes data_chunk(const Bytes& samples, std::uint32_t declared = 0xFFFFFFFF) {
  Bytes c;
  put(c, "data");
  put(c, declared == 0xFFFFFFFF ? samples.size() : declared, 4);
  c.insert(c.end(), samples.begin(), samples.end());
  if (samples.size() & 1) c.push_back(0);
  return c;
}

Bytes raw(std::initializer_list<std::uint64_t> values, int bytes) {
  Bytes b;
  for (std::uint64_t v : values) put(b, v, bytes);
  return b;
}

// Copies the bit pattern, which raw then writes four bytes wide.
std::uint64_t float_bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  return u;
}
std::uint64_t double_bits(double f) {
  std::uint64_t u = 0;
  std::memcpy(&u, &f, 8);
  return u;
}

// Expected values: unsigned 8-bit 0xFF becomes (0xFF - 0x80) << 8 = 32512; wider integers keep
// their top 16 bits, so 0x123456 gives 0x1234; floats are scaled by about 32767 and clipped, so
// 0.5 gives 16384 and -2.0 gives -32767.
TEST(Wave, EveryFormatDecodesToSixteenBitSamples) {
  struct Case {
    const char* name;
    Fmt fmt;
    Bytes data;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {
      {"unsigned 8-bit", {1, 1, 8000, 8}, raw({0x80, 0xFF, 0x00}, 1), {0, 32512, -32768}},
      {"16-bit", {1, 1, 22050, 16}, raw({0x1234, 0x8000, 0xFFFF}, 2), {0x1234, -32768, -1}},
      {"24-bit", {1, 1, 8000, 24}, raw({0x123456, 0x800000}, 3), {0x1234, -32768}},
      {"32-bit", {1, 1, 8000, 32}, raw({0x12345678, 0xFFFF0000}, 4), {0x1234, -1}},
      {"float", {3, 1, 8000, 32}, raw({float_bits(0.5f), float_bits(-2.0f)}, 4), {16384, -32767}},
      {"double", {3, 1, 8000, 64}, raw({double_bits(-0.5), double_bits(1.0)}, 8), {-16384, 32767}},
      {"mu-law", {7, 1, 8000, 8}, raw({0xFF, 0x00, 0x80}, 1), {0, -32124, 32124}},
      {"A-law", {6, 1, 8000, 8}, raw({0xD5, 0x2A, 0xAA}, 1), {8, -32256, 32256}},
      {"stereo 16-bit", {1, 2, 44100, 16}, raw({1, 2, 3, 4}, 2), {1, 2, 3, 4}},
      {"extensible 16-bit", {1, 2, 48000, 16, 0, 1}, raw({5, 6}, 2), {5, 6}},
      {"extensible 24 in 32", {1, 1, 48000, 24, 4, 1}, raw({0x7FFFFF00}, 4), {32767}},
      {"extensible float", {1, 1, 48000, 32, 0, 3}, raw({float_bits(0.25f)}, 4), {8192}},
  };
  for (const Case& c : cases) {
    // Each case is one format chunk followed by one data chunk.
    const auto w = decode_wave(riff({fmt_chunk(c.fmt), data_chunk(c.data)}));
    ASSERT_TRUE(w) << c.name;
    EXPECT_EQ(w->rate, static_cast<int>(c.fmt.rate)) << c.name;
    EXPECT_EQ(w->channels, c.fmt.channels) << c.name;
    EXPECT_EQ(w->samples, c.samples) << c.name;
  }
}

// The LIST chunk declares 5 bytes and carries 6: the last is its pad byte, which the decoder must
// step over to reach the data chunk.
TEST(Wave, LengthCountsWholeFramesAndOtherChunksAreSkipped) {
  Bytes list;
  put(list, "LIST");
  put(list, 5, 4);
  list.insert(list.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, padded
  // 88203 bytes at 4 bytes a frame give 22050 whole frames with 3 bytes left over, and 22050
  // frames at 22050 Hz last 1000 ms.
  Bytes samples(2 * 2 * 22050 + 3, 0);  // one second of 16-bit stereo and a broken frame
  const auto w = decode_wave(riff({fmt_chunk({1, 2, 22050, 16}), list, data_chunk(samples)}));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->frames(), 22050u);
  EXPECT_EQ(w->length_ms(), 1000);
}

TEST(Wave, AFileCutShortPlaysWhatItHolds) {
  // The data chunk claims 8000 bytes but holds 8; the four samples present are what is expected.
  Bytes file = riff({fmt_chunk({1, 1, 8000, 16}), data_chunk(raw({1, 2, 3, 4}, 2), 8000)});
  const auto w = decode_wave(file);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->samples, (std::vector<std::int16_t>{1, 2, 3, 4}));
}

TEST(Wave, TheCuesOfTheProgramDecode) {
  for (const char* name : {"tab.wav", "mouseclick.wav"}) {
    // BARKEEP_SOURCE_DIR points at the source tree; a file that fails to open reads as no bytes,
    // which decode_wave refuses, so ASSERT_TRUE reports it.
    std::ifstream f(std::string(BARKEEP_SOURCE_DIR) + "/resources/res/" + name, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto w = decode_wave(file);
    ASSERT_TRUE(w) << name;
    EXPECT_EQ(w->rate, 22050) << name;
    EXPECT_GT(w->length_ms(), 30) << name;
  }
}

TEST(Wave, WhatIsNotAPlayableWaveIsRefused) {
  // ADPCM is tag 2, written here with 4 bits and a one-byte container.
  Bytes adpcm = riff({fmt_chunk({2, 1, 8000, 4, 1}), data_chunk(Bytes(16, 0))});
  Bytes no_fmt = riff({data_chunk(raw({1}, 2))});
  Bytes data_first = riff({data_chunk(raw({1}, 2)), fmt_chunk({1, 1, 8000, 16})});
  Bytes no_data = riff({fmt_chunk({1, 1, 8000, 16})});
  Bytes forty_bits = riff({fmt_chunk({1, 1, 8000, 40, 5}), data_chunk(Bytes(10, 0))});
  Bytes nine_channels = riff({fmt_chunk({1, 9, 8000, 16}), data_chunk(Bytes(18, 0))});
  Bytes zero_rate = riff({fmt_chunk({1, 1, 0, 16}), data_chunk(Bytes(2, 0))});
  Bytes odd_float = riff({fmt_chunk({3, 1, 8000, 16}), data_chunk(Bytes(2, 0))});
  Fmt bad_guid{1, 1, 8000, 16, 0, 1};
  Bytes ext = fmt_chunk(bad_guid);
  ext.back() ^= 1;
  Bytes unknown_subformat = riff({ext, data_chunk(Bytes(2, 0))});
  // With no data chunk, the last four bytes are the format chunk's block align and bits, so the
  // chunk ends short of its declared 16.
  Bytes short_fmt = riff({fmt_chunk({1, 1, 8000, 16})});
  short_fmt.resize(short_fmt.size() - 4);
  Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!', '!'};
  const std::pair<const char*, Bytes> cases[] = {
      {"ADPCM", adpcm},
      {"no format", no_fmt},
      {"data first", data_first},
      {"no data", no_data},
      {"40-bit samples", forty_bits},
      {"nine channels", nine_channels},
      {"rate 0", zero_rate},
      {"16-bit float", odd_float},
      {"unknown sub-format", unknown_subformat},
      {"format cut short", short_fmt},
      {"text", text},
      {"empty", Bytes{}},
  };
  for (const auto& [name, file] : cases) EXPECT_FALSE(decode_wave(file)) << name;
}

}  // namespace
}  // namespace bk
