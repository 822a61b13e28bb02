// Every picture of the program, drawn by picture group. Groups that take a
// scale draw their pictures at that many pixels per unit (1 or 2) with the
// same layout; the bar windows' pictures and the tray icon exist at 1x only.
#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "words.h"

namespace art {

struct Picture {
  std::string name;
  bk::Bitmap image;
};
using Pictures = std::vector<Picture>;

enum class Channel { kCp, kHp, kMp };

// Bar windows: the three strips and the threshold marker (pixel art, 1x).
bk::Bitmap strip_picture(Channel channel);
bk::Bitmap marker_picture();
void add_bar_pictures(Pictures& out);

// Main panel: background, start-up logo, moving block, credit text.
void add_panel_backdrops(Pictures& out, int scale, const Words& words);
// Main panel: period selectors, switches, close picture, triangles.
bk::Bitmap close_picture(int scale);
// The period selector of a channel for a period of 200, 300, 1000, 2000 or 5000 ms.
bk::Bitmap period_picture(Channel channel, int period_ms, int scale, const Words& words);
// Its left edge on the panel: CP's 2000 and 5000 ms pictures and all of MP's
// stand at 131, the others at 132.
int period_picture_left(Channel channel, int period_ms);
// Every period label begins at this panel column, whatever its length and its
// picture's place: the long labels need the room, and the column keeps the same
// gap after the swatch brackets (which end at column 128) on every row.
inline constexpr int kPeriodLabelColumn = 133;
void add_panel_controls(Pictures& out, int scale, const Words& words);
// Main panel: the bottom strip of three picture buttons and their variants.
void add_bottom_strip(Pictures& out, int scale, const Words& words);

// Notice pictures and the info window's link pictures.
void add_window_pictures(Pictures& out, int scale, const Words& words);
// The info window's instruction sheet.
void add_sheet(Pictures& out, int scale, const Words& words);

}  // namespace art
