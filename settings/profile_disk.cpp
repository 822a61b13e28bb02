// What both systems' settings-file code shares: the temp names of a rewrite.
#include <string>
#include <string_view>

#include "settings/profile_disk.h"

namespace bk::disk {

// For target "config.ini", process 1234 and attempt 0 this gives "config.ini.1234.0.tmp", which
// temp_owner reads back as 1234.
std::string temp_name(std::string_view target_name, unsigned long pid, int attempt) {
  return std::string(target_name) + "." + std::to_string(pid) + "." + std::to_string(attempt) +
         ".tmp";
}

unsigned long temp_owner(std::string_view target_name, std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= target_name.size() + 1 + kSuffix.size() ||
      name.substr(0, target_name.size()) != target_name || name[target_name.size()] != '.' ||
      !name.ends_with(kSuffix)) {
    return 0;
  }
  // "<pid>.<attempt>", both plain decimal numbers.
  const std::string_view middle =
      name.substr(target_name.size() + 1, name.size() - target_name.size() - 1 - kSuffix.size());
  const std::size_t dot = middle.find('.');
  // The middle must be 1 to 10 pid characters, one dot, then 1 to 3 attempt characters; a second
  // dot fails the digit test below, since only the first dot is skipped.
  if (dot == std::string_view::npos || dot == 0 || dot > 10 || dot + 1 == middle.size() ||
      middle.size() - dot - 1 > 3) {
    return 0;
  }
  unsigned long pid = 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    if (i == dot) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dot) pid = pid * 10 + static_cast<unsigned long>(c - '0');
  }
  // Ten digits can exceed 32 bits (9999999999 gives 0); an all-zero pid also gives 0, the
  // not-a-temp answer.
  return pid > 0xFFFFFFFFul ? 0 : pid;
}

}  // namespace bk::disk
