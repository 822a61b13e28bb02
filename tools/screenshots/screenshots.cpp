// Writes screenshots of Barkeep's windows, drawn by the simulated desktop,
// into the folder given on the command line (docs/ in the repository).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/program.h"
#include "platform/png.h"
#include "platform/sim/sim_process.h"

namespace {

using namespace bk;

// A game-like status box under the bar windows: three bars 200 pixels long,
// filled to the given fractions.
void paint_game(SimDesktop& desk, Rect box, const double (&filled)[3]) {
  desk.fill_desktop(box.left, box.top, box.width(), box.height(), rgb(24, 22, 20));
  const Color colours[] = {rgb(230, 170, 40), rgb(200, 30, 40), rgb(40, 90, 210)};
  for (int i = 0; i < 3; ++i) {
    const int y = box.top + 14 + 18 * i;
    desk.fill_desktop(box.left + 10, y, 200, 12, rgb(50, 45, 40));
    desk.fill_desktop(box.left + 10, y, static_cast<int>(200 * filled[i]), 12, colours[i]);
  }
}

Bitmap crop(const Bitmap& from, Rect r) {
  Bitmap out(r.width(), r.height());
  for (int y = 0; y < r.height(); ++y) {
    for (int x = 0; x < r.width(); ++x) out.at(x, y) = from.at(r.left + x, r.top + y);
  }
  return out;
}

// Sets up the three channels as a user would: each strip laid on its bar
// while the bars are full, the marker moved with the wheel to the level
// wanted (each notch captures the full bar's colour there), then monitoring
// on while the game goes on: CP and MP are still above their markers, HP has
// drained below its own, so F11 is being pressed. Returns the game's box.
Rect set_up_channels(SimDesktop& desk, Program& p) {
  TForm4& panel = *p.Form4;
  const Rect game{panel.left() - 20, panel.top() - 120, panel.left() + 240, panel.top() - 40};
  paint_game(desk, game, {1.0, 1.0, 1.0});
  p.monitor->cp_no_chClick();
  p.monitor->hp_no_chClick();
  p.monitor->mp_no_chClick();
  const int marker_steps[] = {-30, +30, +40};  // wheel notches: CP 160->130, HP 80->110, MP 72->112
  for (int i = 0; i < 3; ++i) {
    BarWindow& bar = p.monitor->channel(i).bar;
    // The strip's dotted line on the bar's middle row, its start on the bar's start.
    bar.set_position(game.left + 10, game.top + 14 + 18 * i - 4);
    desk.mouse_move(bar.left() + 204, bar.top() + 11);  // over the channel tag
    for (int n = 0; n < std::abs(marker_steps[i]); ++n) {
      desk.wheel(marker_steps[i] < 0 ? -kWheelDelta : kWheelDelta);
    }
  }
  desk.mouse_move(panel.left() + 150, panel.top() + 300);
  paint_game(desk, game, {0.8, 0.45, 0.7});
  p.monitoring->toggle_monitoring();
  p.monitor->hp300Click();
  desk.advance(1000);
  p.app.flush();
  return game;
}

// A language's screenshots: the file names' suffix ("-en": panel-on-en.png)
// and the [options] section of the config.ini they are taken with.
struct Face {
  const char* suffix;
  const char* options;
};
constexpr Face kFaces[] = {{"", ""}, {"-en", "[options]\nlanguage=en\n"}};

// Barkeep started from a folder of its own, with the face's config.ini.
void place_program(SimDesktop& desk, const Face& face) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (std::string("barkeep-screenshots") + face.suffix);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "config.ini", std::ios::binary | std::ios::trunc) << face.options;
  desk.set_executable_path((folder / "barkeep").string());
}

// docs/NAME.png, or NAME-en.png for the English face.
std::string file_name(const std::string& dir, const char* name, const Face& face) {
  return dir + "/" + name + face.suffix + ".png";
}

// The pictures of an ordinary screen.
void draw_1x(const std::string& dir, const Face& face) {
  SimDesktop desk(1280, 720);
  desk.fill_desktop(0, 0, 1280, 720, rgb(36, 44, 58));
  place_program(desk, face);
  SimProcess first(desk);
  App app(first);
  first.attach(app);
  app.start();
  Program& p = app.program();
  TForm4& panel = *p.Form4;
  const auto out = [&](const char* name) { return file_name(dir, name, face); };

  desk.advance(2000);
  desk.write_window(panel.handle(), out("panel-logo"));
  desk.advance(7000);
  desk.write_window(panel.handle(), out("panel-off"));

  set_up_channels(desk, p);
  desk.write_window(panel.handle(), out("panel-on"));
  write_png_file(out("desktop"), crop(desk.screenshot(), {panel.left() - 40, panel.top() - 130,
                                                          panel.left() + 262, panel.top() + 100}));

  TForm6& notice = *p.Form6;
  notice.flash(notice.Image1);
  p.app.flush();
  desk.write_window(notice.handle(), out("notice-saved"));
  desk.advance(700);
  notice.flash(notice.Image2);
  p.app.flush();
  desk.write_window(notice.handle(), out("notice-loaded"));

  p.Form5->show();
  p.app.flush();
  desk.write_window(p.Form5->handle(), out("info"));
}

// The panel and the help page on a 200 % screen (192 DPI): drawn from the 2x
// pictures, twice the pixels.
void draw_2x(const std::string& dir, const Face& face) {
  SimDesktop desk(2560, 1440, 192);
  desk.fill_desktop(0, 0, 2560, 1440, rgb(36, 44, 58));
  place_program(desk, face);
  SimProcess first(desk);
  App app(first);
  first.attach(app);
  app.start();
  Program& p = app.program();
  const auto out = [&](const char* name) { return file_name(dir, name, face); };
  desk.advance(9000);
  set_up_channels(desk, p);
  desk.write_window(p.Form4->handle(), out("panel-on-2x"));
  p.Form5->show();
  p.app.flush();
  desk.write_window(p.Form5->handle(), out("info-2x"));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "docs";
  for (const Face& face : kFaces) {
    draw_1x(dir, face);
    draw_2x(dir, face);
  }
  std::printf("screenshots written to %s\n", dir.c_str());
  return 0;
}
