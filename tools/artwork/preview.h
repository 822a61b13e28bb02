// PNG previews of the pictures and of the windows composed from them.
#pragma once

#include <string>

#include "icons.h"
#include "pictures.h"

namespace art {

// Writes every picture of `all` (drawn at `scale`) and mock-ups of the panel and
// the info window into `dir`; `one_x` is the 1x set (strips and marker for the
// bar windows' mock-up).
void write_previews(const Pictures& all, const Pictures& one_x, int scale, const std::string& dir);
// Writes each image of an icon, and all of them side by side magnified 4 times.
void write_icon_previews(const Icon& icon, const std::string& dir);

}  // namespace art
