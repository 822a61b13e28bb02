// The DEFLATE decoder the embedded pictures are unpacked with. The streams were
// made with zlib; the pictures themselves are checked in artwork_test.cpp.
#include "resources/inflate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bk {
namespace {

std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> stream,
                                                 std::size_t size) {
  std::vector<std::uint8_t> out(size);
  if (!bk::inflate(stream, out)) return std::nullopt;
  return out;
}

std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<nullopt>";
}

// "Barkeep" in one stored block.
const std::vector<std::uint8_t> kStored{0x01, 0x07, 0x00, 0xf8, 0xff, 0x42,
                                        0x61, 0x72, 0x6b, 0x65, 0x65, 0x70};
// "abc" x 8 with the fixed code: one literal run and a copy that overlaps itself.
const std::vector<std::uint8_t> kFixed{0x4b, 0x4c, 0x4a, 0x4e, 0xc4, 0x86, 0x00};
// A fixed block, an empty stored block (a full flush) and a final fixed block.
const std::vector<std::uint8_t> kBlocks{0x72, 0x2e, 0x29, 0xca, 0xd1, 0x0e, 0x56, 0x28, 0x4e, 0x2c,
                                        0x4b, 0x2d, 0xd6, 0x51, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                                        0x73, 0x2e, 0x29, 0xca, 0xd1, 0xf6, 0x51, 0xc8, 0xc9, 0x4f,
                                        0x4c, 0x29, 0xd6, 0x51, 0x70, 0x46, 0xe2, 0xe9, 0x01, 0x00};
// Words in one block with its own (dynamic) code.
const std::string kWords =
    "F10 potion CP marker  bar F12 F10 bar bar F10 CP F12 F10 F10 MP potion potion HP potion F12 "
    "HP marker  F10 F11 HP CP potion CP F12 F10 F10 bar marker  F11 potion F10 marker  potion F11 "
    "HP MP bar marker  marker  HP F11 MP bar marker  MP F11 marker  MP F10 F12 marker  F11 HP HP "
    "bar";
const std::vector<std::uint8_t> kDynamic{
    0x5d, 0x8d, 0x5f, 0x0a, 0x80, 0x20, 0x0c, 0x87, 0xaf, 0xb2, 0x23, 0xcc, 0xae, 0x20, 0xc8, 0x5e,
    0x82, 0x5d, 0xc1, 0xa0, 0x87, 0x88, 0x32, 0xa4, 0xfb, 0x93, 0x9b, 0xa9, 0xab, 0x87, 0x31, 0xf7,
    0xf9, 0xfb, 0x13, 0x1c, 0xc2, 0x95, 0xee, 0x2d, 0x9d, 0xe0, 0x19, 0x8e, 0x98, 0xf7, 0x35, 0x03,
    0x2c, 0x31, 0x43, 0x70, 0x53, 0x19, 0xd4, 0x77, 0xbd, 0x51, 0x24, 0x0d, 0xcb, 0xcc, 0xdc, 0xbc,
    0xef, 0xa2, 0x0e, 0x44, 0x46, 0x23, 0xb0, 0x3a, 0x9c, 0x20, 0xcf, 0xa6, 0xd0, 0xa6, 0x49, 0xc9,
    0xd0, 0xbb, 0x91, 0x84, 0x1d, 0x77, 0xa4, 0x49, 0xa5, 0xde, 0x7a, 0xda, 0x26, 0x56, 0xc1, 0xef,
    0x77, 0xae, 0xf4, 0x73, 0xa2, 0xf6, 0xdb, 0xce, 0xe2, 0x25, 0xf5, 0x3d};

TEST(InflateTest, UnpacksEveryKindOfBlock) {
  EXPECT_EQ(text(inflate(kStored, 7)), "Barkeep");
  std::string abc;
  for (int i = 0; i < 8; ++i) abc += "abc";
  EXPECT_EQ(text(inflate(kFixed, abc.size())), abc);
  EXPECT_EQ(text(inflate(kBlocks, 41)), "Ctrl+S saves, Ctrl+L loads, Ctrl+L loads.");
  EXPECT_EQ(text(inflate(kDynamic, kWords.size())), kWords);
}

TEST(InflateTest, RefusesStreamsThatDoNotUnpackToTheSizeAsked) {
  EXPECT_FALSE(inflate(kStored, 6));
  EXPECT_FALSE(inflate(kStored, 8));
  EXPECT_FALSE(inflate(kDynamic, kWords.size() - 1));
  EXPECT_FALSE(inflate(kDynamic, kWords.size() + 1));
}

TEST(InflateTest, RefusesDamagedStreamsWithoutReadingPastThem) {
  // Every truncation, and every stream with one byte changed, either unpacks to
  // something of the right size or is refused; none crashes (the sanitizers watch).
  for (const auto* stream : {&kStored, &kFixed, &kBlocks, &kDynamic}) {
    const std::size_t size = stream == &kStored   ? 7
                             : stream == &kFixed  ? 24
                             : stream == &kBlocks ? 41
                                                  : kWords.size();
    for (std::size_t n = 0; n < stream->size(); ++n) {
      EXPECT_FALSE(inflate(std::span(stream->data(), n), size)) << n;
    }
    for (std::size_t i = 0; i < stream->size(); ++i) {
      for (int flip : {0x01, 0x10, 0x80, 0xff}) {
        std::vector<std::uint8_t> bad = *stream;
        bad[i] = static_cast<std::uint8_t>(bad[i] ^ flip);
        const auto out = inflate(bad, size);
        if (out) {
          EXPECT_EQ(out->size(), size);
        }
      }
    }
  }
  // A reserved block type, a stored block whose length check fails, and a copy
  // from before the start.
  EXPECT_FALSE(inflate(std::vector<std::uint8_t>{0x07}, 0));
  EXPECT_FALSE(inflate(std::vector<std::uint8_t>{0x01, 0x07, 0x00, 0xf8, 0xfe, 0x42, 0x61, 0x72,
                                                 0x6b, 0x65, 0x65, 0x70},
                       7));
  // Fixed block: length code 257 (copy 3) at distance 1 with nothing written yet.
  EXPECT_FALSE(inflate(std::vector<std::uint8_t>{0x03, 0x02, 0x00}, 3));
}

}  // namespace
}  // namespace bk
