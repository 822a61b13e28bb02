// Barkeep's own messages, in the chosen language. The program and its
// backends write them in English; the table gives each its other languages.
// Texts of the system itself (the settings file's write error, the sound
// device's errors, window titles) are not ours and pass through unchanged.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/cause.h"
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
// Ctrl+L with no profile in the settings file; {} stands for the file's path.
inline constexpr const char* kNoProfileText =
    "No profile saved in {}: nothing was loaded. Set up the strips, then press Ctrl+S in the "
    "game";

struct OurText {
  const char* english;
  const char* russian;
};
// Every one of our messages in each language.
std::span<const OurText> our_texts();

// The message for a cause the platform reports, in English; empty for
// Cause::Unknown.
const char* cause_text(Cause cause);

// `message` in `language`: its entry in the table of our texts, or `message`
// itself when it has none. A "{}" in an entry matches any file path, which
// the message keeps as it is.
std::string our_text(const std::string& message, Language language);

// `text` with its "{}" replaced by `path`.
std::string with_path(std::string_view text, std::string_view path);

}  // namespace bk
