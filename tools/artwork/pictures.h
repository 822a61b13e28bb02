// Every picture of the program, drawn by picture group.
#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace art {

struct Picture {
  std::string name;
  bk::Bitmap image;
};
using Pictures = std::vector<Picture>;

enum class Channel { kCp, kHp, kMp };

// Bar windows: the three strips and the threshold marker.
bk::Bitmap strip_picture(Channel channel);
bk::Bitmap marker_picture();
void add_bar_pictures(Pictures& out);

// Main panel: background, start-up logo, moving block, credit text.
void add_panel_backdrops(Pictures& out);
// Main panel: period selectors, switches, close picture, triangles.
bk::Bitmap close_picture();
// The period selector of a channel for a period of 200, 300, 1000, 2000 or 5000 ms.
bk::Bitmap period_picture(Channel channel, int period_ms);
void add_panel_controls(Pictures& out);
// Main panel: the bottom strip of three picture buttons and their variants.
void add_bottom_strip(Pictures& out);

// Notice pictures, info window link pictures and the tray icon.
void add_window_pictures(Pictures& out);
// The info window's instruction sheet.
void add_sheet(Pictures& out);

}  // namespace art
