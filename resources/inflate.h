// Unpacks DEFLATE streams (RFC 1951), the form the pictures are embedded in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bk {

// Unpacks a raw DEFLATE stream into `out`, which it must fill exactly; false
// when the stream is malformed, ends early or does not unpack to out.size()
// bytes (`out` then holds garbage).
bool inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);

}  // namespace bk
