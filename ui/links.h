// Pages the links open and the author's name. A build given real addresses
// (BARKEEP_SITE_URL, BARKEEP_SOCIAL_URL, BARKEEP_AUTHOR_URL) opens them; a link
// without one opens the read-me shipped with the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bk {
class Platform;
}

namespace bk::links {

inline constexpr const char* kAuthorName = "Barkeep team";

enum class Page { kSite, kSocial, kAuthor };

// The build's address of the page, empty when it has none.
std::string_view address(Page page);

// What the desktop is asked to open: `address` when there is one, else the first read-me
// found beside the executable or in `doc_dir` (the installed documentation), else where the
// read-me beside the executable would be.
std::string target(std::string_view address, const std::string& executable_path,
                   const std::string& doc_dir);

// target() for this build: its address and its installed documentation folder.
std::string target(Page page, const std::string& executable_path);

// The read-me target() falls back on, for this build, whatever addresses it has.
std::string readme(const std::string& executable_path);

// Opens the page for the window `owner` (a platform WindowId).
void open(Platform& platform, std::uint64_t owner, Page page);

}  // namespace bk::links
