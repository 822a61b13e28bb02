// Barkeep's own messages, in the chosen language. The program and its
// backends write them in English; the table gives each its other languages.
// Texts of the system itself (the settings file's write error, the sound
// device's errors, window titles) are not ours and pass through unchanged.
#pragma once

#include <span>
#include <string>

#include "resources/language.h"

namespace bk {

// Our messages as the program writes them.
inline constexpr const char* kGameElevatedText =
    "The game runs as administrator, and Windows keeps Barkeep's keys from it. "
    "Start Barkeep as administrator too.";
inline constexpr const char* kScreenUnreadableText =
    "Barkeep cannot read the screen under its strips: no X11 window lies there, and a game "
    "that runs as a native Wayland window cannot be read or sent keys by an X11 program";
// The tray icon's tip while the game's window is gone.
inline constexpr const char* kGameNotFoundText = "Game not found";

struct OurText {
  const char* english;
  const char* russian;
};
// Every one of our messages in each language.
std::span<const OurText> our_texts();

// `message` in `language`: its entry in the table of our texts, or `message`
// itself when it has none.
std::string our_text(const std::string& message, Language language);

}  // namespace bk
