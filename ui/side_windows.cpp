#include "ui/side_windows.h"

#include "ui/links.h"

namespace bk {
namespace {

constexpr Color kButtonFace = rgb(240, 240, 240);

WindowDesc info_desc(Platform& platform) {
  WindowDesc d;
  d.class_name = "TForm5";
  d.width = 787;
  d.height = 494;
  d.owner = platform.app_window();
  return d;
}

}  // namespace

WindowDesc notice_desc(Platform& platform, const char* class_name, const char* caption, int width) {
  WindowDesc d;
  d.class_name = class_name;
  d.caption = caption;
  d.width = width;
  d.height = kNoticeHeight;
  d.topmost = true;
  d.alpha = 215;
  d.no_activate = true;
  d.owner = platform.app_window();
  return d;
}

TForm5::TForm5(Application& app, Form& main_panel)
    // At a scale that fits the work area, in its middle: at 2x it may not fit
    // a small screen, and its close picture must stay within reach.
    : Form(app, info_desc(app.platform()), kButtonFace, Centred{app.platform().work_area(), true}),
      Image1(add<Picture>(nullptr, "Image1", -24, 0, Artwork(app.resources(), "sheet"), true)),
      Image2(add_picture("Image2", 768, 16, "close")),
      Image3(add_picture("Image3", 544, 296, "site")),
      Image4(add_picture("Image4", 544, 328, "vk")),
      Image5(add_picture("Image5", 544, 360, "author")),
      main_panel_(main_panel) {
  OnShow = [this] { fit_to_screen(); };
  Image2.OnClick = [this] { Image2Click(); };
  Image3.OnClick = [this] { Image3Click(); };
  Image4.OnClick = [this] { Image4Click(); };
  Image5.OnClick = [this] { Image5Click(); };
}

void TForm5::Image2Click() {
  hide();
  main_panel_.show();
  // As from the tray icon: the panel is what the user came back for.
  app().platform().activate_window(main_panel_.handle());
}

void TForm5::close() {
  if (visible()) Image2Click();
}

void TForm5::fit_to_screen() {
  const Rect area = app().platform().work_area();
  fit_within(area);
  keep_within(area);
}

void TForm5::Image3Click() {
  links::open(app().platform(), handle(), links::Page::kSite);
}
void TForm5::Image4Click() {
  links::open(app().platform(), handle(), links::Page::kSocial);
}
void TForm5::Image5Click() {
  links::open(app().platform(), handle(), links::Page::kAuthor);
}

TForm6::TForm6(Application& app)
    : Form(app, notice_desc(app.platform(), "TForm6", "Form6", 162), kButtonFace,
           Centred{app.platform().desktop_rect()}),
      Image1(add_picture("Image1", 0, 0, "notice_saved")),
      Image2(add_picture("Image2", 0, 0, "notice_loaded")),
      Timer1(app.timers(), "Timer1", 700, true) {
  Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm6::Timer1Timer() {
  hide();
  Image1.hide();
  Image2.hide();
  Timer1.set_enabled(false);
}

void TForm6::flash(Picture& picture) {
  // Above the panel, which it lies on, also when the panel came forward since.
  show_on_top();
  picture.show();
  Timer1.set_enabled(true);
}

}  // namespace bk
