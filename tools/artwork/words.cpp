/*
 * Holds the words drawn into the pictures and the instruction sheet's texts in two languages,
 * English and Russian. The short labels sit in two constant Words tables; the sheet texts are
 * built on each call, with chosen words wrapped in span markup whose foreground is one of the
 * style colours. Both lookups pick English only for bk::Language::kEn; every other language gets
 * the Russian set.
 */
#include "words.h"

#include <cstdio>

#include "credits.h"
#include "style.h"

namespace art {
namespace {

// Positional initialisation, so the entries must follow the member order of Words exactly:
// language, the four strip labels, the five periods (200 ms first, 5000 ms last), then loading,
// the two notices, the potions question, the three links and the bracket label.
constexpr Words kRussian{
    bk::Language::kRu,
    "Справка",
    "Ждем",
    "Работаем",
    "Группа ВК",
    {"5кл/сек", "3кл/сек", "1кл/сек", "1кл/2сек", "1кл/5сек"},
    "ЗАГРУЗКА",
    "Сохранено!",
    "Загружено!",
    "зелья кончились?",
    "Наш сайт",
    "VK группа",
    "Автор",
    "1 см",
};

// The same member order as kRussian; the column layout is only formatting, and the entries read
// left to right, row by row.
constexpr Words kEnglish{
    bk::Language::kEn, "Help",     "Waiting",
    "Working",         "VK group", {"5/sec", "3/sec", "1/sec", "1/2sec", "1/5sec"},
    "LOADING",         "Saved!",   "Loaded!",
    "out of potions?", "Our site", "VK group",
    "Author",          "1 cm",
};

// Seven characters plus the terminator fill the buffer: kGreen {124, 226, 92} gives "#7ce25c".
std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// The text goes in unchanged, so a caller can pass text that already holds spans, as the lines
// below do with `cp`.
std::string span(Rgb c, const std::string& text) {
  return "<span foreground=\"" + hex(c) + "\">" + text + "</span>";
}
std::string green(const std::string& t) {
  return span(kGreen, t);
}
std::string orange(const std::string& t) {
  return span(kOrange, t);
}
std::string red(const std::string& t) {
  return span(kRed, t);
}
std::string violet(const std::string& t) {
  return span(kViolet, t);
}

// The braced entries fill SheetWords in member order; the five legend lines follow the period
// selectors' order and the four load lines are the load steps. The non-breaking spaces keep "1 см"
// and the key combinations on one line. `cp` is built once and reused in every line that names the
// bar.
SheetWords russian_sheet() {
  const std::string cp = orange("CP");
  return {
      "Как настроить?",
      "легко...",
      "Запустите игру, а затем программу " + orange(kProduct) + ".",
      "Возьмите полоску",
      "за ярлык " + cp + " и положите её на полоску " + cp + " в игре.",
      green("Получаем:"),
      "Когда " + cp + " полное, покрутите " + green("колесо мыши") + " и поставьте ползунок на " +
          red("1\u00a0см") + " от правого края полоски " + cp + ":",
      "Установите интервал (как часто пить " + cp + "):",
      {"- 5 кликов/банок в секунду", "- 3 банки в секунду (" + orange("рекомендовано!") + ")",
       "- 1 банка в секунду (" + span(kGrey, "эконом-режим:)") + ")", "- 1 банка в 2 сек.",
       "- 1 банка в 5 сек."},
      "Положите банки " + cp + " на панель игры под клавишу " + red("F10") + ".",
      "Нажмите " + violet("Esc") + " или " + violet("TAB") + " (можно изменить в " +
          green("«config.ini»") + ").",
      "Всё! Наслаждайтесь игрой " + green(":)"),
      "Как сохранить настройки\u00a0...",
      "Когда всё настроено, кликните в окно игры (чтобы оно получило " + green("фокус") +
          ") и нажмите " + violet("Ctrl\u00a0+\u00a0S") + ".",
      "Как загрузить настройки:",
      {"Запустите игру в " + green("окне") + ".",
       "Запустите программу " + orange(kProduct) + " с " + red("правами администратора") + ".",
       "Кликните в окно игры (чтобы оно получило " + green("фокус") + ").",
       "Нажмите " + violet("Ctrl\u00a0+\u00a0L") + "."},
      "Автор: ",
  };
}

// Same shape and order as russian_sheet, with typographic quotes where the Russian uses
// guillemets.
SheetWords english_sheet() {
  const std::string cp = orange("CP");
  return {
      "How to set it up?",
      "easy...",
      "Start the game, then " + orange(kProduct) + ".",
      "Take the strip",
      "by its " + cp + " tag and lay it on the game's " + cp + " bar.",
      green("You get:"),
      "With " + cp + " full, turn the " + green("mouse wheel") + " to put the slider " +
          red("1\u00a0cm") + " from the right end of the " + cp + " bar:",
      "Set the interval (how often to drink " + cp + "):",
      {"- 5 clicks/potions a second", "- 3 potions a second (" + orange("recommended!") + ")",
       "- 1 potion a second (" + span(kGrey, "thrifty mode :)") + ")", "- 1 potion every 2 s.",
       "- 1 potion every 5 s."},
      "Put the " + cp + " potions on the game's panel under the " + red("F10") + " key.",
      "Press " + violet("Esc") + " or " + violet("TAB") + " (they can be changed in " +
          green("“config.ini”") + ").",
      "That's all! Enjoy the game " + green(":)"),
      "How to save the settings\u00a0...",
      "With everything set up, click into the game window (so that it gets the " + green("focus") +
          ") and press " + violet("Ctrl\u00a0+\u00a0S") + ".",
      "How to load the settings:",
      {"Start the game in a " + green("window") + ".",
       "Start " + orange(kProduct) + " " + red("as administrator") + ".",
       "Click into the game window (so that it gets the " + green("focus") + ").",
       "Press " + violet("Ctrl\u00a0+\u00a0L") + "."},
      "Author: ",
  };
}

}  // namespace

// Returns a reference to a namespace-scope constant, so it stays valid for the whole run.
const Words& words_of(bk::Language language) {
  return language == bk::Language::kEn ? kEnglish : kRussian;
}

// Builds a fresh set on every call and returns it by value.
SheetWords sheet_words_of(bk::Language language) {
  return language == bk::Language::kEn ? english_sheet() : russian_sheet();
}

}  // namespace art
