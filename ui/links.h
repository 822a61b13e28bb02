// Pages the program opens and the author's name, for the publisher to replace.
#pragma once

namespace bk::links {

inline constexpr const char* kSite = "https://barkeep.example.org/";
inline constexpr const char* kSocial = "https://barkeep.example.org/community";
inline constexpr const char* kAuthor = "https://barkeep.example.org/author";
inline constexpr const char* kAuthorName = "Barkeep team";

}  // namespace bk::links
