// Draws every picture of the program and writes them as 32-bit BMP files, and
// the program icons as .ico files.
//   barkeep_artwork RESOURCES_DIR [--preview DIR]
// writes RESOURCES_DIR/pictures/*.bmp (1x), RESOURCES_DIR/pictures/2x/*.bmp,
// the English pictures with words in pictures/en/ and pictures/en/2x/, and
// RESOURCES_DIR/icons/*.ico (with the practice target's icon also as BMPs for its
// X11 window icon). The output depends only on this source and the fonts.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "canvas.h"
#include "icons.h"
#include "pictures.h"
#include "platform/bmp.h"
#include "preview.h"
#include "resources/picture_list.h"

namespace {

// Linear search by name; returns the first match, or nullptr when no picture has that name.
const art::Picture* find(const art::Pictures& all, std::string_view name) {
  for (const art::Picture& p : all) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Builds the full set for one scale, group by group; the bar-window pictures and the tray picture
// are added only at 1x, matching the list's unscaled entries.
art::Pictures draw_all(int scale, const art::Words& words) {
  art::Pictures all;
  art::add_panel_backdrops(all, scale, words);
  art::add_panel_controls(all, scale, words);
  art::add_bottom_strip(all, scale, words);
  art::add_window_pictures(all, scale, words);
  art::add_sheet(all, scale, words);
  if (scale == 1) {
    art::add_bar_pictures(all);
    art::add_tray_picture(all);
  }
  return all;
}

// Every listed picture of this scale drawn at its size, and nothing else.
bool matches_list(const art::Pictures& all, int scale) {
  // Counts the list entries that belong to this scale; comparing that count with the number drawn
  // catches extra pictures, and also duplicates, since `find` checks only the first picture of a
  // name.
  std::size_t listed = 0;
  for (const bk::PictureSpec& e : bk::kPictures) {
    if (scale != 1 && !e.scaled) continue;
    ++listed;
    const art::Picture* p = find(all, e.name);
    // Sizes are listed in 1x units, so at 2x a 51 x 15 selector must be 102 x 30.
    if (p == nullptr || p->image.width != e.width * scale || p->image.height != e.height * scale) {
      std::fprintf(stderr, "picture %s at %dx missing or of the wrong size\n", e.name, scale);
      return false;
    }
  }
  if (listed != all.size()) {
    std::fprintf(stderr, "%zu pictures drawn at %dx, %zu listed\n", all.size(), scale, listed);
    return false;
  }
  return true;
}

// A language's own set: the pictures with words, and nothing else.
art::Pictures worded(const art::Pictures& all) {
  art::Pictures own;
  for (const art::Picture& p : all) {
    if (bk::worded_picture(p.name)) own.push_back(p);
  }
  return own;
}

// Stops at the first file that cannot be written; a failing `create_directories` throws instead,
// and `main` catches it.
bool write_pictures(const art::Pictures& all, const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (const art::Picture& p : all) {
    const std::string path = dir + "/" + p.name + ".bmp";
    if (!bk::write_bmp_file(path, p.image)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

// Truncates any existing file; a failed open leaves the stream failed, so the returned state
// covers both opening and writing.
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// For example ("out/pictures", 2) gives "out/pictures/2x", while 1x pictures go straight into
// "out/pictures".
std::string scale_dir(const std::string& pictures, int scale) {
  return scale == 1 ? pictures : pictures + "/" + std::to_string(scale) + "x";
}

int run(int argc, char** argv) {
  std::string out_dir;
  std::string preview_dir;
  // `--preview` takes the next argument; the first argument not starting with "-" is the resources
  // directory. A second directory, an unknown option or a trailing `--preview` clears it, which
  // leads to the usage message and exit code 2.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--preview" && i + 1 < argc) {
      preview_dir = argv[++i];
    } else if (out_dir.empty() && !a.starts_with("-")) {
      out_dir = a;
    } else {
      out_dir.clear();
      break;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: barkeep_artwork RESOURCES_DIR [--preview DIR]\n");
    return 2;
  }
  // The fonts must be set up before anything is drawn.
  art::use_artwork_fonts();

  const std::string pictures = out_dir + "/pictures";
  art::Pictures one_x;
  std::size_t written = 0;
  art::Pictures one_x_en;
  // The Russian drawing is the full set; the English one is also drawn in full so the list check
  // covers it, but only its pictures with words are written.
  for (int scale : bk::kPictureScales) {
    const art::Pictures all = draw_all(scale, art::words_of(bk::Language::kRu));
    if (!matches_list(all, scale)) return 1;
    if (!write_pictures(all, scale_dir(pictures, scale))) return 1;
    written += all.size();
    // Saved before the previews are written, so the 1x previews already have the strips and marker
    // for the bar-window mock-up.
    if (scale == 1) one_x = all;
    if (!preview_dir.empty()) {
      art::write_previews(all, one_x, scale, scale_dir(preview_dir, scale));
    }
    // English: every picture drawn again, those with words kept.
    const art::Pictures english = draw_all(scale, art::words_of(bk::Language::kEn));
    if (!matches_list(english, scale)) return 1;
    if (!write_pictures(worded(english), scale_dir(pictures + "/en", scale))) return 1;
    written += worded(english).size();
    if (scale == 1) one_x_en = english;
    if (!preview_dir.empty()) {
      art::write_previews(english, one_x_en, scale, scale_dir(preview_dir + "/en", scale));
    }
  }

  const std::string icon_dir = out_dir + "/icons";
  std::filesystem::create_directories(icon_dir);
  // Each icon gets its .ico file and, only when `bmps` is set, one BMP per image.
  for (const art::Icon& icon : art::icons()) {
    const std::string path = icon_dir + "/" + icon.name + ".ico";
    if (!write_file(path, art::ico_file(icon))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    for (const bk::Bitmap& image : icon.images) {
      // Icons without `bmps` leave the loop at once; the others get files named by width, such as
      // NAME_16.bmp.
      if (!icon.bmps) break;
      const std::string bmp =
          icon_dir + "/" + icon.name + "_" + std::to_string(image.width) + ".bmp";
      if (!bk::write_bmp_file(bmp, image)) {
        std::fprintf(stderr, "cannot write %s\n", bmp.c_str());
        return 1;
      }
    }
    if (!preview_dir.empty()) art::write_icon_previews(icon, preview_dir + "/icons");
  }
  std::printf("wrote %zu pictures and the icons to %s\n", written, out_dir.c_str());
  return 0;
}

}  // namespace

// Any `std::exception` (filesystem errors, a missing preview picture, a sheet foot that runs off
// the window) ends the run with exit code 1.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barkeep_artwork: %s\n", e.what());
    return 1;
  }
}
