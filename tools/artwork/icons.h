// The tray picture and the Windows icons of Barkeep and of its practice target.
#pragma once

#include <string>
#include <vector>

#include "pictures.h"

namespace art {

// The tray icon's 48 x 48 picture: a green rounded square with a white cut-diamond outline.
void add_tray_picture(Pictures& out);

// One icon: its images at every size, smallest first.
struct Icon {
  std::string name;
  std::vector<bk::Bitmap> images;
  // Also written as BMPs (NAME_SIZE.bmp), embedded for an X11 window icon.
  bool bmps = false;
};
// Barkeep's program icon and the practice target's, at 16, 24, 32, 48 and 256 pixels.
std::vector<Icon> icons();
// An .ico file holding the images (256-pixel ones as PNG, the others as 32-bit DIBs).
std::vector<unsigned char> ico_file(const Icon& icon);

}  // namespace art
