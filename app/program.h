// The six windows and the parts that work on them, created in their order.
#pragma once

#include <memory>

#include "app/global_keys.h"
#include "app/profile_layout.h"
#include "controls/application.h"
#include "monitor/bar_windows.h"
#include "monitor/channels.h"
#include "monitor/monitoring_switch.h"
#include "settings/profile.h"
#include "ui/main_panel.h"
#include "ui/side_windows.h"

namespace bk {

class Program {
 public:
  explicit Program(Platform& platform);
  ~Program();

  // The start-up sequence, up to the loop: every window created, the main
  // form shown. A second copy on the desktop only asks the first to come
  // forward and ends.
  void start();

  // Another window came to the front.
  void foreground_changed(WindowId w);
  // A later start asks this copy to come forward: the panel, shown and in front.
  void second_instance();
  // The application window's restore command: the main window shown.
  void restore();

  Application app;
  // One reference per window, valid from its creation to the end.
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm3> Form3;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm5> Form5;
  std::unique_ptr<TForm6> Form6;
  std::unique_ptr<Monitor> monitor;
  std::unique_ptr<MonitoringSwitch> monitoring;
  std::unique_ptr<Profile> profile;
  std::unique_ptr<ProfileLayout> layout;
  std::unique_ptr<GlobalKeys> global_keys;

 private:
  void create_main_panel();
};

}  // namespace bk
