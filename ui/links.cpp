/*
 * Resolves what a link opens: the build's address for a page when it was given one, otherwise a
 * read-me found on disk. Each address and the documentation folder fall back to empty strings when
 * the build does not define them.
 */
#include "ui/links.h"

#include <filesystem>

#include "platform/paths.h"
#include "platform/platform.h"

#ifndef BARKEEP_SITE_URL
#define BARKEEP_SITE_URL ""
#endif
#ifndef BARKEEP_SOCIAL_URL
#define BARKEEP_SOCIAL_URL ""
#endif
#ifndef BARKEEP_AUTHOR_URL
#define BARKEEP_AUTHOR_URL ""
#endif
#ifndef BARKEEP_DOC_DIR
#define BARKEEP_DOC_DIR ""
#endif

namespace bk::links {
namespace {

// The Windows package's read-me first; the Linux ones carry the project's own.
#ifdef _WIN32
constexpr const char* kReadmes[] = {"README-win.txt", "README.md"};
#else
constexpr const char* kReadmes[] = {"README.md"};
#endif

}  // namespace

std::string_view address(Page page) {
  switch (page) {
    case Page::kSite:
      return BARKEEP_SITE_URL;
    case Page::kSocial:
      return BARKEEP_SOCIAL_URL;
    case Page::kAuthor:
      return BARKEEP_AUTHOR_URL;
  }
  return {};
}

std::string target(std::string_view address, const std::string& executable_path,
                   const std::string& doc_dir) {
  // A non-empty address wins without touching the file system.
  if (!address.empty()) return std::string(address);
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = path_of_utf8(executable_path).parent_path();
  // The executable's own folder is searched before doc_dir, and an empty folder, such as an unset
  // doc_dir, is skipped.
  for (const fs::path& folder : {beside, path_of_utf8(doc_dir)}) {
    if (folder.empty()) continue;
    for (const char* name : kReadmes) {
      // The error_code form keeps a missing or unreadable folder from throwing; such a folder just
      // counts as not holding the file.
      if (fs::is_regular_file(folder / name, ec)) return utf8_of_path(folder / name);
    }
  }
  // With nothing found, the first read-me name beside the executable is returned even though no
  // file is there.
  return utf8_of_path(beside / kReadmes[0]);
}

std::string target(Page page, const std::string& executable_path) {
  return target(address(page), executable_path, BARKEEP_DOC_DIR);
}

std::string readme(const std::string& executable_path) {
  return target({}, executable_path, BARKEEP_DOC_DIR);
}

void open(Platform& platform, std::uint64_t owner, Page page) {
  platform.open_url(owner, target(page, platform.executable_path()));
}

}  // namespace bk::links
