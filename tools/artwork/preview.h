// PNG previews of the pictures and of the windows composed from them.
#pragma once

#include <string>

#include "pictures.h"

namespace art {

void write_previews(const Pictures& all, const std::string& dir);

}  // namespace art
