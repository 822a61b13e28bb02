#include "resources/our_texts.h"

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
};

}  // namespace

std::span<const OurText> our_texts() {
  return kOurTexts;
}

std::string our_text(const std::string& message, Language language) {
  if (language == Language::kEn) return message;
  for (const OurText& t : kOurTexts) {
    if (message == t.english) return t.russian;
  }
  return message;
}

}  // namespace bk
