// Names the artwork writes into the pictures. The author's name and the page
// addresses come from the program's own header, so pictures and links agree.
#pragma once

#include "ui/links.h"

namespace art {

inline constexpr const char* kProduct = "Barkeep";
inline constexpr const char* kVersion = "1.0";
inline constexpr const char* kAuthor = bk::links::kAuthorName;

}  // namespace art
