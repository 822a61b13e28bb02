// The golden settings files of a test-data folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

namespace bk {

// Every .ini file in `folder`, in name order.
inline std::vector<std::filesystem::path> golden_inputs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".ini") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace bk
