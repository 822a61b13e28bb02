/*
 * Builds the small topmost panel owned by the main form and wires its controls to member handlers.
 * Hovering over its images shows or hides Image2 and Image6, clicks open links, play sounds, show
 * the info window or close the main form, and Timer1 and Timer2 each run a one-off job before
 * disabling themselves.
 */
#include "ui/main_panel.h"

#include <cstdint>

#include "ui/links.h"

namespace bk {

WindowDesc main_panel_desc(WindowId owner) {
  WindowDesc d;
  d.class_name = "TForm4";
  d.width = 202;
  d.height = 84;
  d.topmost = true;
  d.owner = owner;
  return d;
}

TForm4::TForm4(Application& app, Form& main_form)
    : Form(app, main_panel_desc(main_form.handle()), rgb(225, 188, 91),
           Centred{app.platform().desktop_rect()}),
      main_form_(main_form) {
  Label1.set_caption(std::string("by ") + links::kAuthorName);
  Label1.set_text_picture(Artwork(app.resources(), "credit"));
  Label1.set_cursor(Cursor::Hand);
  // Like the CP current swatch it follows, black until the first sample.
  Panel1.set_color(rgb(0, 0, 0));

  // The lambdas drop the events' arguments: each handler acts the same wherever the mouse is or
  // whichever button is used.
  fon.OnMouseDown = [this](MouseButton, unsigned, int, int) { fonMouseDown(); };
  fon.OnMouseMove = [this](unsigned, int, int) { fonMouseMove(); };
  Image1.OnMouseMove = [this](unsigned, int, int) { Image1MouseMove(); };
  Image3.OnMouseMove = [this](unsigned, int, int) { Image3MouseMove(); };
  Image4.OnMouseMove = [this](unsigned, int, int) { Image4MouseMove(); };
  Image5.OnMouseMove = [this](unsigned, int, int) { Image5MouseMove(); };
  Image2.OnClick = [this] { Image2Click(); };
  Image6.OnClick = [this] { Image6Click(); };
  Image7.OnClick = [this] { Image7Click(); };
  Label1.OnClick = [this] { Label1Click(); };
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Label2.OnClick = [this] { Label2Click(); };
  class_name_wnd.OnClick = [this] { class_name_wndClick(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  CoolTrayIcon1.OnClick = [this] { CoolTrayIcon1Click(); };
}

Label& TForm4::label(const char* name, int left, int top, int width, int height, Control* parent) {
  return add<Label>(parent, name, left, top, width, height, name);
}

Label& TForm4::swatch(const char* name, int left, int top) {
  // Swatches are 15 by 9 opaque labels without text, filled black until a colour is set.
  Label& l = add<Label>(nullptr, name, left, top, 15, 9, "");
  l.set_transparent(false);
  l.set_color(rgb(0, 0, 0));
  return l;
}

void TForm4::fonMouseDown() {
  begin_move_drag();
}

// Moving over the background, Image3 or Image4 hides both pop-up images; Image1 reveals Image2 and
// Image5 reveals Image6, each hiding the other.
void TForm4::fonMouseMove() {
  Image2.hide();
  Image6.hide();
}

void TForm4::Image1MouseMove() {
  Image2.show();
  Image6.hide();
}

void TForm4::Image3MouseMove() {
  Image2.hide();
  Image6.hide();
}

void TForm4::Image4MouseMove() {
  Image2.hide();
  Image6.hide();
}

void TForm4::Image5MouseMove() {
  Image6.show();
  Image2.hide();
}

void TForm4::Image2Click() {
  if (info_window) {
    info_window->show();
    // It is no topmost window: shown behind the game it would wait unseen.
    app().platform().activate_window(info_window->handle());
  }
  // The panel hides and the sound plays whether or not an info window is set.
  hide();
  MediaPlayer2.Play();
}

void TForm4::Image6Click() {
  MediaPlayer2.Play();
  links::open(app().platform(), handle(), links::Page::kSocial);
}

void TForm4::Image7Click() {
  main_form_.close();
}

void TForm4::Label1Click() {
  links::open(app().platform(), handle(), links::Page::kAuthor);
}

void TForm4::Timer1Timer() {
  // The progress strip steps 10 pixels per tick until its left edge reaches 208; a strip at 198
  // moves to 208, and the next tick hides the logo and stops the timer.
  if (progress.left() < 208) {
    progress.set_left(progress.left() + 10);
    return;
  }
  logo.hide();
  Timer1.set_enabled(false);
}

void TForm4::Timer2Timer() {
  // Runs once: the timer disables itself right after hiding the application window.
  app().platform().hide_app_window();
  Timer2.set_enabled(false);
}

void TForm4::Button1Click() {
  // Only sets and opens the file; nothing here plays it.
  MediaPlayer2.FileName = "cl.wav";
  MediaPlayer2.Open();
}

void TForm4::Button2Click() {
  sLabel3.set_color(sLabel2.color());
}

void TForm4::Label2Click() {
  // Periods are unsigned: a loaded -1 reads 4294967295.
  Label2.set_caption(std::to_string(static_cast<std::uint32_t>(F12.interval())));
}

void TForm4::CoolTrayIcon1Click() {
  // A tray click only brings the panel back when it is hidden; a visible panel is left as it is.
  if (!visible()) come_forward();
}

void TForm4::come_forward() {
  show();
  // Activation follows show, so the panel is raised once it is on screen rather than left behind
  // another window.
  app().platform().activate_window(handle());
}

}  // namespace bk
