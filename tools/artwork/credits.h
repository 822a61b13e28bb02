// Names and addresses the artwork writes into the pictures.
#pragma once

namespace art {

inline constexpr const char* kProduct = "Barkeep";
inline constexpr const char* kVersion = "1.0";
inline constexpr const char* kAuthor = "Barkeep team";

}  // namespace art
