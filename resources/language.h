// The languages Barkeep speaks: the pictures with words and our own messages
// come in one set per language, chosen once at start.
#pragma once

#include <string_view>

namespace bk {

enum class Language { kRu, kEn };

// The folder of a language's own pictures under the picture sets
// ("en/" holds the English ones); empty for Russian, the pictures everyone has.
constexpr std::string_view language_folder(Language l) {
  return l == Language::kEn ? "en/" : "";
}

}  // namespace bk
