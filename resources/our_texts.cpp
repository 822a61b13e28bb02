#include "resources/our_texts.h"

namespace bk {
namespace {

struct OurText {
  const char* english;
  const char* russian;
};

// Whole messages, before the error box's full stop.
constexpr OurText kOurTexts[] = {
    {"The game runs as administrator, and Windows keeps Barkeep's keys from it. "
     "Start Barkeep as administrator too.",
     "Игра запущена от имени администратора, и Windows не пропускает к ней клавиши "
     "Barkeep. Запустите Barkeep тоже от имени администратора."},
    {"Barkeep cannot read the screen under its strips: no X11 window lies there, and a game "
     "that runs as a native Wayland window cannot be read or sent keys by an X11 program",
     "Barkeep не может прочитать экран под своими полосками: там нет окна X11, а игру, "
     "которая идёт в собственном окне Wayland, программа для X11 не может ни прочитать, "
     "ни нажимать в ней клавиши"},
};

}  // namespace

std::string our_text(const std::string& message, Language language) {
  if (language == Language::kEn) return message;
  for (const OurText& t : kOurTexts) {
    if (message == t.english) return t.russian;
  }
  return message;
}

}  // namespace bk
