#include "app/profile_layout.h"

#include <filesystem>

#include "controls/wrap.h"
#include "platform/paths.h"
#include "resources/our_texts.h"

namespace bk {

bool ProfileLayout::read_foreground() {
  Platform& platform = panel_.app().platform();
  const WindowId w = platform.foreground_window();
  // What is in front now, whatever the desktop has told so far: the game
  // this hotkey was pressed in keeps the keys.
  if (w != monitor_.game().foreground()) monitor_.game().set_foreground(w);
  Rect r;
  if (platform.window_rect(w, r)) origin_ = {r.left, r.top};
  std::string name = platform.class_name(w);
  if (name.size() > 1023) name.resize(1023);
  panel_.class_name_wnd.set_caption(std::move(name));
  for (const char* own : {"TForm4", "TForm3", "TForm2", "TForm1"}) {
    if (panel_.class_name_wnd.caption() == own) return false;
  }
  return true;
}

void ProfileLayout::save_profile() {
  if (!read_foreground() || !profile_.opened()) return;
  // One replace of the file: a crash or an error leaves the old profile or the new one,
  // never a mix of the two.
  ProfileWrites w;
  for (int i = 0; i < 3; ++i) {
    w.write_string(kSwitchesSection, kChannelKeys[i].on,
                   monitor_.channel(i).switched_on() ? "true" : "false");
  }
  for (int i = 0; i < 3; ++i) {
    w.write_integer(kIntervalsSection, kChannelKeys[i].interval,
                    monitor_.channel(i).potion.interval());
  }
  for (int i = 0; i < 3; ++i) {
    w.write_string(kColorsSection, kChannelKeys[i].color,
                   monitor_.channel(i).reference_text.caption());
  }
  for (int i = 0; i < 3; ++i) {
    w.write_integer(kCoordinatesSection, kChannelKeys[i].level,
                    monitor_.channel(i).bar.Image2.left());
  }
  for (int i = 0; i < 3; ++i) {
    const BarWindow& bar = monitor_.channel(i).bar;
    w.write_integer(kCoordinatesSection, kChannelKeys[i].top, wrap_sub(bar.top(), origin_.y));
    w.write_integer(kCoordinatesSection, kChannelKeys[i].left, wrap_sub(bar.left(), origin_.x));
  }
  if (profile_.makes_folder()) {
    // A folder that cannot be made shows as the write's own error, naming the file.
    std::error_code ec;
    std::filesystem::create_directories(path_of_utf8(profile_.file().path()).parent_path(), ec);
  }
  profile_.file().write(w);
  panel_.MediaPlayer2.Play();
  if (notice) notice->flash(notice->Image1);
}

void ProfileLayout::load_profile() {
  if (!read_foreground() || !profile_.opened()) return;
  // Loading the defaults would wipe the set-up on the screen for nothing.
  if (!profile_.holds_profile()) {
    throw Error(with_path(kNoProfileText, profile_.file().path()));
  }
  const ProfileFile& f = profile_.file();
  for (int i = 0; i < 3; ++i) {
    Channel& c = monitor_.channel(i);
    if (f.read_string(kSwitchesSection, kChannelKeys[i].on, "false") == "true") {
      c.on.show();
      c.off.hide();
      c.bar.show();
      if (i == kCP) c.bar.repaint();
    } else {
      c.on.hide();
      c.off.show();
      c.bar.hide();
    }
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).bar.Image2.set_left(
        f.read_integer(kCoordinatesSection, kChannelKeys[i].level, 80));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).reference_text.set_caption(
        f.read_string(kColorsSection, kChannelKeys[i].color, "---"));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).reference_swatch.set_color(
        static_cast<Color>(f.read_integer(kColorsSection, kChannelKeys[i].color, 0)));
  }
  for (int i = 0; i < 3; ++i) monitor_.channel(i).bar.repaint();
  for (int i = 0; i < 3; ++i) {
    BarWindow& bar = monitor_.channel(i).bar;
    bar.set_top(wrap_add(f.read_integer(kCoordinatesSection, kChannelKeys[i].top, 0), origin_.y));
    bar.set_left(wrap_add(f.read_integer(kCoordinatesSection, kChannelKeys[i].left, 0), origin_.x));
  }
  for (int i = 0; i < 3; ++i) {
    monitor_.channel(i).potion.set_interval(
        f.read_integer(kIntervalsSection, kChannelKeys[i].interval, 300));
  }
  for (int i = 0; i < 3; ++i) {
    for (Picture* s : monitor_.channel(i).selectors) s->hide();
  }
  for (int i = 0; i < 3; ++i) {
    Channel& c = monitor_.channel(i);
    for (std::size_t p = 0; p < kPeriods.size(); ++p) {
      if (c.potion.interval() == kPeriods[p]) c.selectors[p]->show();
    }
  }
  monitor_.set_options(profile_.read_options());
  panel_.MediaPlayer2.Play();
  if (notice) notice->flash(notice->Image2);
  // Ctrl+L is the player's choice of the window it was pressed in.
  monitor_.game().choose(monitor_.game().foreground());
}

}  // namespace bk
