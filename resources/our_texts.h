// Barkeep's own messages, in the chosen language. The program and its
// backends write them in English; the table gives each its other languages.
// Texts of the system itself (the settings file's write error, the sound
// device's errors, window titles) are not ours and pass through unchanged.
#pragma once

#include <string>

#include "resources/language.h"

namespace bk {

// `message` in `language`: its entry in the table of our texts, or `message`
// itself when it has none.
std::string our_text(const std::string& message, Language language);

}  // namespace bk
