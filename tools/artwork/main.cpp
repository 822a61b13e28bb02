// Draws every picture of the program and writes them as 32-bit BMP files.
//   barkeep_artwork OUT_DIR [--preview DIR]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "canvas.h"
#include "pictures.h"
#include "platform/bmp.h"
#include "preview.h"
#include "resources/picture_list.h"

namespace {

const art::Picture* find(const art::Pictures& all, std::string_view name) {
  for (const art::Picture& p : all) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

int run(int argc, char** argv) {
  std::string out_dir;
  std::string preview_dir;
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
    std::fprintf(stderr, "usage: barkeep_artwork OUT_DIR [--preview DIR]\n");
    return 2;
  }
  art::require_fonts();

  art::Pictures all;
  art::add_panel_backdrops(all);
  art::add_panel_controls(all);
  art::add_bottom_strip(all);
  art::add_bar_pictures(all);
  art::add_window_pictures(all);
  art::add_sheet(all);

  for (const bk::PictureSpec& e : bk::kPictures) {
    const art::Picture* p = find(all, e.name);
    if (p == nullptr || p->image.width != e.width || p->image.height != e.height) {
      std::fprintf(stderr, "picture %s missing or of the wrong size\n", e.name);
      return 1;
    }
  }
  std::filesystem::create_directories(out_dir);
  for (const art::Picture& p : all) {
    const std::string path = out_dir + "/" + p.name + ".bmp";
    if (!bk::write_bmp_file(path, p.image)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!preview_dir.empty()) art::write_previews(all, preview_dir);
  std::printf("wrote %zu pictures to %s\n", all.size(), out_dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barkeep_artwork: %s\n", e.what());
    return 1;
  }
}
