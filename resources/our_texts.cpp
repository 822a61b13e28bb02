/*
 * Translates the program's English messages into Russian by matching each against a table of
 * English and Russian pairs. our_text walks kOurTexts in order, path_in tests one entry, treating
 * a "{}" in its English text as a slot for any path, and with_path puts the recovered path into
 * the Russian text. cause_text gives the English message for a platform cause, which then goes
 * through the same lookup.
 */
#include "resources/our_texts.h"

#include <optional>

namespace bk {
namespace {

// Whole messages, before the error box's full stop.
constexpr OurText kOurTexts[] = {
    {kGameElevatedText,
     "Игра запущена от имени администратора, и Windows не пропускает к ней клавиши "
     "Barkeep. Запустите Barkeep тоже от имени администратора."},
    {kScreenUnreadableText,
     "Barkeep не может прочитать экран под своими полосками: там нет окна X11, а игру, "
     "которая идёт в собственном окне Wayland, программа для X11 не может ни прочитать, "
     "ни нажимать в ней клавиши"},
    {kGameNotFoundText, "Игра не найдена"},
    {kNoProfileText,
     "В {} нет сохранённой настройки: ничего не загружено. Настройте полоски и нажмите "
     "Ctrl+S в игре"},
};

}  // namespace

// Cause::Unknown breaks out of the switch to the empty string.
const char* cause_text(Cause cause) {
  switch (cause) {
    case Cause::GameElevated:
      return kGameElevatedText;
    case Cause::NativeWaylandScreen:
      return kScreenUnreadableText;
    case Cause::Unknown:
      break;
  }
  return "";
}

std::span<const OurText> our_texts() {
  return kOurTexts;
}

namespace {

constexpr std::string_view kPath = "{}";

// The path `message` holds where `entry` has its "{}"; nothing when it is
// not that entry.
std::optional<std::string_view> path_in(std::string_view message, std::string_view entry) {
  // Only the first "{}" is a slot; an entry without one must equal the whole message, and then the
  // path is empty.
  const std::size_t at = entry.find(kPath);
  if (at == std::string_view::npos) {
    if (message == entry) return std::string_view{};
    return std::nullopt;
  }
  const std::string_view before = entry.substr(0, at);
  const std::string_view after = entry.substr(at + kPath.size());
  // The size check keeps the prefix and suffix from overlapping: entry "A{}B" with message "AxyB"
  // gives before "A", after "B", 4 >= 2, so substr(1, 2) yields "xy"; message "AB" yields an empty
  // path; message "B" fails.
  if (message.size() < before.size() + after.size() || !message.starts_with(before) ||
      !message.ends_with(after)) {
    return std::nullopt;
  }
  return message.substr(before.size(), message.size() - before.size() - after.size());
}

}  // namespace

std::string with_path(std::string_view text, std::string_view path) {
  std::string out(text);
  const std::size_t at = out.find(kPath);
  // Only the first "{}" is replaced; a text without one comes back unchanged.
  if (at != std::string::npos) out.replace(at, kPath.size(), path);
  return out;
}

std::string our_text(const std::string& message, Language language) {
  if (language == Language::kEn) return message;
  for (const OurText& t : kOurTexts) {
    // The first entry that matches wins.
    if (const auto path = path_in(message, t.english)) return with_path(t.russian, *path);
  }
  return message;
}

}  // namespace bk
