// The main panel: every control at its place, in creation order, and the
// handlers that are purely presentational. The per-channel, monitoring and
// profile handlers are bound to these controls by the layers above.
#pragma once

#include <string>

#include "controls/application.h"
#include "controls/form.h"
#include "controls/timer.h"
#include "ui/sound_player.h"
#include "ui/tray_icon.h"

namespace bk {

class TForm4 : public Form {
 public:
  // `main_form` owns the panel; closing it ends the program.
  TForm4(Application& app, Form& main_form);

  // The info window, shown by the help picture.
  Form* info_window = nullptr;

  // Helpers for the member list below.
  Label& label(const char* name, int left, int top, int width, int height,
               Control* parent = nullptr);
  Label& swatch(const char* name, int left, int top);

  // Visible controls, in creation order.
  Picture& fon = add_picture("fon", 0, 0, "fon");
  Label& sLabel1 = swatch("sLabel1", 109, 16);
  Picture& cp200 = add_picture("cp200", 132, 14, "cp200", false);
  Picture& cp300 = add_picture("cp300", 132, 14, "cp300");
  Picture& cp1000 = add_picture("cp1000", 132, 14, "cp1000", false);
  Picture& cp2000 = add_picture("cp2000", 131, 14, "cp2000", false);
  Picture& cp5000 = add_picture("cp5000", 131, 14, "cp5000", false);
  Picture& hp200 = add_picture("hp200", 132, 31, "hp200", false);
  Picture& hp300 = add_picture("hp300", 132, 31, "hp300");
  Picture& hp1000 = add_picture("hp1000", 132, 31, "hp1000", false);
  Picture& hp2000 = add_picture("hp2000", 132, 31, "hp2000", false);
  Picture& hp5000 = add_picture("hp5000", 132, 31, "hp5000", false);
  Picture& mp200 = add_picture("mp200", 131, 46, "mp200", false);
  Picture& mp300 = add_picture("mp300", 131, 46, "mp300", false);
  Picture& mp1000 = add_picture("mp1000", 131, 46, "mp1000");
  Picture& mp2000 = add_picture("mp2000", 131, 46, "mp2000", false);
  Picture& mp5000 = add_picture("mp5000", 131, 46, "mp5000", false);
  Picture& cp_no_ch = add_picture("cp_no_ch", 7, 11, "switch_off");
  Picture& hp_no_ch = add_picture("hp_no_ch", 7, 28, "switch_off");
  Picture& mp_no_ch = add_picture("mp_no_ch", 7, 45, "switch_off");
  Picture& cp_ch = add_picture("cp_ch", 7, 11, "switch_on", false);
  Picture& hp_ch = add_picture("hp_ch", 7, 28, "switch_on", false);
  Picture& mp_ch = add_picture("mp_ch", 7, 45, "switch_on", false);
  Label& sLabel2 = swatch("sLabel2", 82, 16);
  Label& sLabel3 = swatch("sLabel3", 109, 33);
  Label& sLabel4 = swatch("sLabel4", 82, 33);
  Label& sLabel5 = swatch("sLabel5", 109, 49);
  Label& sLabel6 = swatch("sLabel6", 82, 49);
  // Off-screen state.
  Label& cp_kod1 = label("cp_kod1", 312, 32, 42, 13);
  Label& cp_kod2 = label("cp_kod2", 368, 32, 42, 13);
  Label& hp_kod1 = label("hp_kod1", 312, 48, 42, 13);
  Label& hp_kod2 = label("hp_kod2", 368, 48, 42, 13);
  Label& mp_kod1 = label("mp_kod1", 312, 64, 44, 13);
  Label& mp_kod2 = label("mp_kod2", 368, 64, 44, 13);
  // Bottom strip, close and bar visibility.
  Picture& Image1 = add_picture("Image1", 5, 63, "help");
  Picture& Image2 = add_picture("Image2", 5, 63, "help_hot", false);
  Picture& Image3 = add_picture("Image3", 65, 63, "paused");
  Picture& Image4 = add_picture("Image4", 65, 63, "active", false);
  Picture& Image5 = add_picture("Image5", 125, 63, "link");
  Picture& Image6 = add_picture("Image6", 125, 63, "link_hot", false);
  Picture& Image7 = add_picture("Image7", 184, 10, "close");
  Picture& Image9 = add_picture("Image9", 184, 32, "hide_bars");
  Label& class_name_wnd = label("class_name_wnd", 560, 152, 82, 13);
  Picture& Image10 = add_picture("Image10", 184, 32, "show_bars", false);
  Label& Label2 = label("Label2", 224, 152, 32, 13);
  Panel& Panel1 = add<Panel>(nullptr, "Panel1", 320, 8, 33, 17);
  Button& cp_etalon_col = add<Button>(nullptr, "cp_etalon_col", 432, 32, 89, 17, "cp_etalon_col");
  Button& hp_etalon_col = add<Button>(nullptr, "hp_etalon_col", 432, 48, 89, 17, "hp_etalon_col");
  Button& mp_etalon_col = add<Button>(nullptr, "mp_etalon_col", 432, 64, 89, 17, "mp_etalon_col");
  SoundPlayer& MediaPlayer1 = add<SoundPlayer>(nullptr, "MediaPlayer1", 536, 0, 253, 30);
  SoundPlayer& MediaPlayer2 = add<SoundPlayer>(nullptr, "MediaPlayer2", 536, 32, 253, 30);
  Button& Button1 = add<Button>(nullptr, "Button1", 224, 48, 75, 25, "Button1");
  // The start-up logo covers the panel; its frame and caption lie outside.
  GroupBox& logo = add<GroupBox>(nullptr, "logo", -40, -24, 249, 113, "Logo");
  Picture& Image8 = add_picture("Image8", 40, 24, "logo", true, &logo);
  Picture& progress = add_picture("progress", 48, 89, "progress", true, &logo);
  Label& Label1 = label("Label1", 152, 88, 78, 18, &logo);
  Button& Button2 = add<Button>(nullptr, "Button2", 328, 128, 75, 25, "Button2");

  // Non-visual components, in creation order.
  Timer cp_cur_col{app().timers(), "cp_cur_col", 500, true};
  Timer hp_cur_col{app().timers(), "hp_cur_col", 500, true};
  Timer mp_cur_col{app().timers(), "mp_cur_col", 500, true};
  Timer Tfixint{app().timers(), "Tfixint", 300, false};
  Timer F10{app().timers(), "F10", 300, false};
  Timer F11{app().timers(), "F11", 300, false};
  Timer F12{app().timers(), "F12", 1000, false};
  Timer Timer1{app().timers(), "Timer1", 500, true};
  TrayIcon CoolTrayIcon1{*this, app().resources().picture("tray")};
  Timer Timer2{app().timers(), "Timer2", 10, true};
  Timer Timer3{app().timers(), "Timer3", 10, false};

  // Presentational handlers.
  void fonMouseDown();
  void fonMouseMove();
  void Image1MouseMove();
  void Image3MouseMove();
  void Image4MouseMove();
  void Image5MouseMove();
  void Image2Click();
  void Image6Click();
  void Image7Click();
  void Label1Click();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer() {}
  void Button1Click();
  void Button2Click();
  void Label2Click();
  void class_name_wndClick() {}
  void CoolTrayIcon1Click();

  // Shows the panel and brings it to the foreground.
  void come_forward();

 private:
  Form& main_form_;
};

// The window description of the panel; the panel centres it on the desktop.
WindowDesc main_panel_desc(WindowId owner);

}  // namespace bk
