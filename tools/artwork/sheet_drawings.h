// The small illustrations of the instruction sheet, drawn at the sheet's scale.
#pragma once

#include "platform/bitmap.h"

namespace art {

// The CP bar window as the user sees it: strip with its tag and the marker.
bk::Bitmap bar_window_drawing(int scale);
// A game's status box with CP, HP, MP and a grey "0.00%" bar, the strip lying on CP.
bk::Bitmap status_box_drawing(int scale);
// The strip on a full CP bar, the marker one centimetre before the bar's right end,
// the bracket labelled `centimetre`.
bk::Bitmap threshold_drawing(int scale, const char* centimetre);

}  // namespace art
