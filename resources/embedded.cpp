// Unpacking an embedded file. Apart from resources.cpp, so that a program that
// embeds files of its own does not link in the picture table.
#include <memory>
#include <span>

#include "platform/bmp.h"
#include "resources/inflate.h"
#include "resources/resources.h"

namespace bk {

std::optional<Bitmap> decode_embedded(const EmbeddedFile& file) {
  // Left uninitialised: the unpacking writes every byte, and a large picture
  // need not be cleared first.
  const std::unique_ptr<std::uint8_t[]> bmp(new std::uint8_t[file.size]);
  const std::span<std::uint8_t> out(bmp.get(), file.size);
  if (!inflate(std::span<const std::uint8_t>(file.data, file.packed_size), out)) {
    return std::nullopt;
  }
  return decode_bmp(out);
}

}  // namespace bk
