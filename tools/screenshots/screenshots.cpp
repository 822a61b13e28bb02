// Writes screenshots of Barkeep's windows, drawn by the simulated desktop,
// into the folder given on the command line (docs/ in the repository).
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/program.h"
#include "platform/png.h"
#include "platform/sim/sim_desktop.h"

namespace {

using namespace bk;

// A game-like status box under the bar windows, so the strips show over something.
void paint_game(SimDesktop& desk, Rect box) {
  desk.fill_desktop(box.left, box.top, box.width(), box.height(), rgb(24, 22, 20));
  const Color colours[] = {rgb(230, 170, 40), rgb(200, 30, 40), rgb(40, 90, 210)};
  for (int i = 0; i < 3; ++i) {
    const int y = box.top + 14 + 18 * i;
    desk.fill_desktop(box.left + 10, y, 200, 12, rgb(50, 45, 40));
    desk.fill_desktop(box.left + 10, y, 150 - 30 * i, 12, colours[i]);
  }
}

Bitmap crop(const Bitmap& from, Rect r) {
  Bitmap out(r.width(), r.height());
  for (int y = 0; y < r.height(); ++y) {
    for (int x = 0; x < r.width(); ++x) out.at(x, y) = from.at(r.left + x, r.top + y);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "docs";
  SimDesktop desk(1280, 720);
  desk.fill_desktop(0, 0, 1280, 720, rgb(36, 44, 58));
  App app(desk);
  desk.attach(app);
  app.start();
  Program& p = app.program();
  TForm4& panel = *p.Form4;
  const auto out = [&](const char* name) { return dir + "/" + name; };

  desk.advance(2000);
  desk.write_window(panel.handle(), out("panel-logo.png"));
  desk.advance(7000);
  desk.write_window(panel.handle(), out("panel-off.png"));

  // Channels on, a reference captured over a game's bars, monitoring active.
  paint_game(desk, {panel.left() - 20, panel.top() - 120, panel.left() + 240, panel.top() - 40});
  p.monitor->cp_no_chClick();
  p.monitor->hp_no_chClick();
  p.monitor->mp_no_chClick();
  for (int i = 0; i < 3; ++i) {
    BarWindow& bar = p.monitor->channel(i).bar;
    bar.set_position(panel.left() - 10, panel.top() - 110 + 18 * i);
    p.monitor->channel(i).capture.click();
  }
  p.hotkeys->toggle_monitoring();
  p.monitor->hp300Click();
  desk.advance(1000);
  app.program().app.flush();
  desk.write_window(panel.handle(), out("panel-on.png"));
  write_png_file(out("desktop.png"),
                 crop(desk.screenshot(), {panel.left() - 40, panel.top() - 130, panel.left() + 262,
                                          panel.top() + 100}));

  TForm6& notice = *p.Form6;
  notice.flash(notice.Image1);
  p.app.flush();
  desk.write_window(notice.handle(), out("notice-saved.png"));
  desk.advance(700);
  notice.flash(notice.Image2);
  p.app.flush();
  desk.write_window(notice.handle(), out("notice-loaded.png"));

  p.Form5->show();
  p.app.flush();
  desk.write_window(p.Form5->handle(), out("info.png"));
  std::printf("screenshots written to %s\n", dir.c_str());
  return 0;
}
