// The info window (instructions and links) and the notice window that
// flashes after a save or a load.
#pragma once

#include "controls/application.h"
#include "controls/form.h"
#include "controls/timer.h"

namespace bk {

class TForm5 : public Form {
 public:
  // `main_panel` is shown again by the close picture.
  TForm5(Application& app, Form& main_panel);

  Picture& Image1;  // instruction sheet
  Picture& Image2;  // close picture
  Picture& Image3;  // our site
  Picture& Image4;  // social-network page
  Picture& Image5;  // author

  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image5Click();

  // Alt+F4, or Esc while it is in front: as the close picture.
  void close() override;

 private:
  // At a scale that fits the work area, wholly on it.
  void fit_to_screen();

  Form& main_panel_;
};

inline constexpr int kNoticeHeight = 60;

// A notice window: always on top, a little see-through, never taking the
// focus; its form centres it on the desktop.
WindowDesc notice_desc(Platform& platform, const char* class_name, const char* caption, int width);

class TForm6 : public Form {
 public:
  explicit TForm6(Application& app);

  Picture& Image1;  // "saved"
  Picture& Image2;  // "loaded"
  Timer Timer1;

  void Timer1Timer();
  // Shows the notice with one of its pictures for 700 ms.
  void flash(Picture& picture);
};

}  // namespace bk
