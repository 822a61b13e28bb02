// The shared look: colours, faces and the textured charcoal field.
#pragma once

#include "canvas.h"

namespace art {

inline constexpr Rgb kCpOrange{255, 146, 16};
inline constexpr Rgb kHpRed{255, 16, 55};
inline constexpr Rgb kMpBlue{9, 133, 237};
inline constexpr Rgb kSelectorOrange{230, 145, 40};
inline constexpr Rgb kLightGrey{190, 190, 190};
inline constexpr Rgb kGold{240, 196, 70};
inline constexpr Rgb kDarkText{46, 24, 4};

// The instruction sheet's body text and the colours that pick words out.
inline constexpr Rgb kBody{122, 176, 255};
inline constexpr Rgb kGreen{124, 226, 92};
inline constexpr Rgb kOrange{255, 160, 40};
inline constexpr Rgb kRed{255, 88, 88};
inline constexpr Rgb kViolet{196, 140, 255};
inline constexpr Rgb kGrey{150, 150, 150};

inline constexpr const char* kSans = "PT Sans Bold";
inline constexpr const char* kSansRegular = "PT Sans";
inline constexpr const char* kSansNarrow = "PT Sans Narrow Bold";
inline constexpr const char* kSerif = "PT Serif Bold";
inline constexpr const char* kSerifRegular = "PT Serif";
inline constexpr const char* kPixel = "Terminus Bold";

// The dark charcoal field with its fine dot texture; with `band`, also the nearly
// black band across rows 0..8 and the light grey line on row 9.
void paint_field(Canvas& c, bool band);

// The glossy orange bar of the logo and the bottom strip: vertical gradient, rounded ends.
void paint_orange_bar(cairo_t* cr, Rect r, double radius, Rgb top, Rgb middle, Rgb bottom);

}  // namespace art
