// A table-driven DEFLATE decoder: each Huffman code is found with one lookup
// in a table indexed by the next (bit-reversed) code bits.
#include "resources/inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace bk {
namespace {

// Longest code length the decoder accepts. It sizes the per-length counts, and a table of at most
// 2^15 entries.
constexpr int kMaxBits = 15;

// Reads bits least significant first, as DEFLATE packs them. Whole input bytes are added to a
// 64-bit buffer as bits are asked for.
class Bits {
 public:
  explicit Bits(std::span<const std::uint8_t> in) : in_(in) {}

  // The next `n` (at most 32) bits without consuming them; zeros past the end.
  std::uint32_t peek(int n) {
    // Refilling stops once more than 56 bits are held, so the next byte always fits in 64 bits.
    // Unless the input runs out, at least 57 bits are then ready, more than any peek needs.
    while (count_ <= 56 && pos_ < in_.size()) {
      buf_ |= std::uint64_t{in_[pos_++]} << count_;
      count_ += 8;
    }
    // With n == 0 the mask is 0, so a field with no extra bits reads as 0 and its skip(0)
    // succeeds.
    return static_cast<std::uint32_t>(buf_ & ((std::uint64_t{1} << n) - 1));
  }
  // Consumes `n` bits; false when the stream has fewer.
  bool skip(int n) {
    // A short stream fails here without consuming anything; this is how truncation shows up in
    // every reader.
    if (n > count_) return false;
    buf_ >>= n;
    count_ -= n;
    return true;
  }
  bool read(int n, std::uint32_t& out) {
    out = peek(n);
    return skip(n);
  }
  // Drops the bits up to the next byte boundary.
  void align() { skip(count_ % 8); }
  // Whole bytes, after align(): first those still buffered, then the input's.
  bool read_byte(std::uint8_t& out) {
    std::uint32_t v = 0;
    if (!read(8, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  std::uint64_t buf_ = 0;
  int count_ = 0;
};

// One canonical Huffman code: entry = symbol << 4 | code length, 0 where no code.
class Huffman {
 public:
  // False for an over-subscribed set of lengths. An incomplete set is kept:
  // its missing codes decode as errors.
  bool build(const std::uint8_t* lengths, int n) {
    std::array<int, kMaxBits + 1> count{};
    // Starting at 1 keeps the table at two entries or more, even when every length is 0.
    bits_ = 1;
    for (int i = 0; i < n; ++i) {
      ++count[lengths[i]];
      if (lengths[i] > bits_) bits_ = lengths[i];
    }
    // Unused symbols must not count, either in the over-subscription check or in the first codes.
    count[0] = 0;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
      // `left` counts the codes still free at this length. For lengths {1,1,1}, the count at
      // length 1 gives 2 - 3 = -1, so the set is rejected.
      left = left * 2 - count[len];
      if (left < 0) return false;
    }
    std::array<int, kMaxBits + 2> next{};
    int code = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      // Canonical first code of each length. For lengths {2,1,3,3} this gives next = 0, 2, 6 for
      // lengths 1 to 3, so symbol 1 is 0, symbol 0 is 10, and symbols 2 and 3 are 110 and 111.
      code = (code + count[len - 1]) << 1;
      next[len] = code;
    }
    table_.assign(std::size_t{1} << bits_, 0);
    for (int sym = 0; sym < n; ++sym) {
      const int len = lengths[sym];
      if (len == 0) continue;
      const int c = next[len]++;
      int reversed = 0;
      // Codes are defined most significant bit first but arrive least significant first, so the
      // table is indexed by the reversed code.
      for (int b = 0; b < len; ++b) reversed |= ((c >> b) & 1) << (len - 1 - b);
      // Every index whose low `len` bits equal the code gets the entry. The higher bits belong to
      // whatever follows. With bits_ == 3, a 2-bit code reversed to 01 fills entries 1 and 5.
      for (std::size_t i = static_cast<std::size_t>(reversed); i < table_.size();
           i += std::size_t{1} << len) {
        table_[i] = static_cast<std::uint16_t>(sym << 4 | len);
      }
    }
    return true;
  }

  // The next symbol, or -1.
  int decode(Bits& in) const {
    // Past the end, peek pads with zeros. A code found that way fails at skip if it is longer than
    // the bits left.
    const std::uint16_t e = table_[in.peek(bits_)];
    if (e == 0 || !in.skip(e & 15)) return -1;
    return e >> 4;
  }

 private:
  int bits_ = 1;
  std::vector<std::uint16_t> table_;
};

// Length symbols 257..285 map to a base length plus extra bits read after the symbol. For example,
// symbol 265 is base 11 with 1 extra bit, giving 11 or 12.
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbols 0..29 map to a base distance plus extra bits, in the same way as lengths.
constexpr std::array<std::uint16_t, 30> kDistBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                  4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                  9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
 public:
  Inflater(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) : in_(in), out_(out) {}

  bool run() {
    std::uint32_t last = 0;
    do {
      std::uint32_t type = 0;
      // Each block header is a last-block bit, then a 2-bit type. Type 3 is rejected.
      if (!in_.read(1, last) || !in_.read(2, type)) return false;
      const bool ok = type == 0 ? stored() : type == 1 ? fixed() : type == 2 ? dynamic() : false;
      if (!ok) return false;
    } while (last == 0);
    // The output size must be known in advance: a stream that makes fewer bytes fails as well.
    return at_ == out_.size();
  }

 private:
  bool stored() {
    in_.align();
    std::uint32_t len = 0;
    std::uint32_t nlen = 0;
    // LEN must equal the complement of NLEN.
    if (!in_.read(16, len) || !in_.read(16, nlen) || (len ^ 0xFFFF) != nlen) return false;
    if (len > out_.size() - at_) return false;
    for (std::uint32_t i = 0; i < len; ++i) {
      if (!in_.read_byte(out_[at_++])) return false;
    }
    return true;
  }

  bool fixed() {
    std::array<std::uint8_t, 288> lit{};
    // Symbols 286 and 287 get codes here but are rejected in codes(). The 30 distance lengths of 5
    // leave two of 32 codes unused, and those decode as errors.
    for (int i = 0; i < 288; ++i) lit[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    std::array<std::uint8_t, 30> dist{};
    dist.fill(5);
    return lit_.build(lit.data(), 288) && dist_.build(dist.data(), 30) && codes();
  }

  bool dynamic() {
    std::uint32_t hlit = 0;
    std::uint32_t hdist = 0;
    std::uint32_t hclen = 0;
    if (!in_.read(5, hlit) || !in_.read(5, hdist) || !in_.read(4, hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    if (hlit > 286 || hdist > 30) return false;
    // The order in which the code-length code's own lengths are sent. Lengths that are not sent
    // stay 0.
    static constexpr std::array<std::uint8_t, 19> kOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> code_lengths{};
    for (std::uint32_t i = 0; i < hclen; ++i) {
      std::uint32_t v = 0;
      if (!in_.read(3, v)) return false;
      code_lengths[kOrder[i]] = static_cast<std::uint8_t>(v);
    }
    Huffman lengths_code;
    if (!lengths_code.build(code_lengths.data(), 19)) return false;

    std::array<std::uint8_t, 286 + 30> lengths{};
    // Literal and distance lengths are read as one run, so a repeat may carry over from the one
    // into the other.
    for (std::uint32_t n = 0; n < hlit + hdist;) {
      const int sym = lengths_code.decode(in_);
      if (sym < 0) return false;
      if (sym < 16) {
        lengths[n++] = static_cast<std::uint8_t>(sym);
        continue;
      }
      std::uint32_t repeat = 0;
      std::uint8_t value = 0;
      if (sym == 16) {
        // Symbol 16 repeats the previous length 3 to 6 times, so it needs a previous length.
        // Symbol 17 writes 3 to 10 zeros, and symbol 18 writes 11 to 138 zeros.
        if (n == 0 || !in_.read(2, repeat)) return false;
        value = lengths[n - 1];
        repeat += 3;
      } else if (sym == 17) {
        if (!in_.read(3, repeat)) return false;
        repeat += 3;
      } else {
        if (!in_.read(7, repeat)) return false;
        repeat += 11;
      }
      if (n + repeat > hlit + hdist) return false;
      while (repeat-- > 0) lengths[n++] = value;
    }
    // Without a code for symbol 256, codes() could never return true.
    if (lengths[256] == 0) return false;  // a block without its end
    return lit_.build(lengths.data(), static_cast<int>(hlit)) &&
           dist_.build(lengths.data() + hlit, static_cast<int>(hdist)) && codes();
  }

  // The literals and copies of one block, up to its end code.
  bool codes() {
    for (;;) {
      const int sym = lit_.decode(in_);
      if (sym < 0) return false;
      if (sym < 256) {
        if (at_ == out_.size()) return false;
        out_[at_++] = static_cast<std::uint8_t>(sym);
        continue;
      }
      if (sym == 256) return true;
      const int l = sym - 257;
      // Symbols 286 and 287 have no length entry.
      if (l >= 29) return false;
      std::uint32_t extra = 0;
      if (!in_.read(kLengthExtra[l], extra)) return false;
      const std::size_t len = kLengthBase[l] + extra;
      const int d = dist_.decode(in_);
      if (d < 0 || d >= 30) return false;
      if (!in_.read(kDistExtra[d], extra)) return false;
      const std::size_t dist = kDistBase[d] + extra;
      // A copy may not reach before the first output byte or past the end of `out`.
      if (dist > at_ || len > out_.size() - at_) return false;
      // A copy may overlap the bytes it makes: the bytes repeat with period
      // `dist`, so copy from `span` back, doubling it, in non-overlapping pieces.
      std::size_t left = len;
      // Each memcpy copies at most `span` bytes from `span` back, so source and destination never
      // overlap. With dist 1 and len 5, the pieces are 1, 2 and 2 bytes.
      for (std::size_t span = dist; left > 0; span *= 2) {
        const std::size_t n = std::min(left, span);
        std::memcpy(&out_[at_], &out_[at_ - span], n);
        at_ += n;
        left -= n;
      }
    }
  }

  Bits in_;
  std::span<std::uint8_t> out_;
  // Bytes written so far. It is also where the next byte goes.
  std::size_t at_ = 0;
  // Both codes are rebuilt for each fixed or dynamic block.
  Huffman lit_;
  Huffman dist_;
};

}  // namespace

// The stream must start with a block header: no zlib or gzip wrapper is read. Success means `out`
// was filled exactly.
bool inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
  return Inflater(stream, out).run();
}

}  // namespace bk
