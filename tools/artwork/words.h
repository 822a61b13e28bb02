// The words drawn into the pictures, one table per language. Russian is the
// program's own set; every other language draws only the pictures with words
// (resources/picture_list.h's kWordedPictures) into its own folder.
#pragma once

#include <string>

#include "resources/language.h"

namespace art {

struct Words {
  bk::Language language;
  // The bottom strip's three buttons and the second state of the middle one.
  const char* help;
  const char* paused;
  const char* active;
  const char* link;
  // Period selectors for 200, 300, 1000, 2000 and 5000 ms.
  const char* periods[5];
  // Under the logo during start-up.
  const char* loading;
  // The notices after a save and a load.
  const char* saved;
  const char* loaded;
  // After a channel's name, the notice for potions that seem to have run out
  // ("CP: " + this); for the notices of that kind.
  const char* out_of_potions;
  // The info window's link pictures.
  const char* site;
  const char* vk;
  const char* author;
  // The bracket's label in the sheet's threshold drawing.
  const char* centimetre;
};

const Words& words_of(bk::Language language);

// The instruction sheet's texts, with colour markup.
struct SheetWords {
  std::string title;
  std::string easy;
  std::string start;      // step 1
  std::string take;       // step 2, before the drawing of the strip
  std::string lay;        // step 2, after it
  std::string result;     // above the drawing of the status box
  std::string threshold;  // step 3
  std::string interval;   // step 4
  std::string legend[5];  // one line per period, after its selector
  std::string keys;       // step 5
  std::string toggle;     // step 6
  std::string done;       // step 7
  std::string save_heading;
  std::string save;
  std::string load_heading;
  std::string load[4];
  std::string credit;  // before the author's name
};

SheetWords sheet_words_of(bk::Language language);

}  // namespace art
