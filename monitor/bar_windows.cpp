#include "monitor/bar_windows.h"

namespace bk {
namespace {

WindowDesc bar_desc(const char* class_name, int width, int height, int left, int top,
                    WindowId owner) {
  WindowDesc d;
  d.class_name = class_name;
  d.width = width;
  d.height = height;
  d.left = left;
  d.top = top;
  d.topmost = true;
  d.color_key = true;
  d.no_activate = true;
  d.key = kMaroon;
  d.owner = owner;
  return d;
}

}  // namespace

BarWindow::BarWindow(Application& app, const char* class_name, int width, int height, int left,
                     int top, WindowId owner, const char* strip, int marker_left)
    // The strips lie 1:1 on the game's pixels whatever the screen's DPI.
    : Form(app, bar_desc(class_name, width, height, left, top, owner), kMaroon, Scaling::None),
      Image1(add_picture("Image1", 0, 0, strip)),
      Image2(add_picture("Image2", marker_left, 7, "marker")) {
  Image1.OnMouseDown = [this](MouseButton, unsigned, int, int) { Image1MouseDown(); };
  OnMouseWheelDown = [this] { FormMouseWheelDown(); };
  OnMouseWheelUp = [this] { FormMouseWheelUp(); };
}

void BarWindow::Image1MouseDown() {
  begin_move_drag();
}

void BarWindow::FormMouseWheelDown() {
  wheel_step(-1);
}
void BarWindow::FormMouseWheelUp() {
  wheel_step(+1);
}

void BarWindow::wheel_step(int direction) {
  const int left = Image2.left();
  if (direction < 0 && left > kMarkerMin) Image2.set_left(left - 1);
  if (direction > 0 && left < kMarkerMax) Image2.set_left(left + 1);
  repaint();
  if (direction < 0) wheel_down_extra();
  if (capture_reference) capture_reference();
}

TForm1::TForm1(Application& app)
    : BarWindow(app, "TForm1", 240, 27, -3000, 623, app.platform().app_window(), "strip_cp", 160) {
  Image1.OnMouseUp = [this](MouseButton, unsigned, int, int) { Image1MouseUp(); };
  Image2.OnMouseDown = [this](MouseButton b, unsigned, int x, int) { Image2MouseDown(b, x); };
  Image2.OnMouseMove = [this](unsigned, int x, int) { Image2MouseMove(x); };
  Image2.OnMouseUp = [this](MouseButton, unsigned, int, int) { Image2MouseUp(); };
}

void TForm1::Image1MouseUp() {
  if (capture_reference) capture_reference();
}

void TForm1::Image2MouseDown(MouseButton button, int x) {
  if (button == MouseButton::Left) {
    drag_ = true;
    grab_offset_ = x;
  } else {
    drag_ = false;
  }
}

void TForm1::Image2MouseMove(int x) {
  if (drag_) Image2.set_left(wrap_add(Image2.left(), wrap_sub(x, grab_offset_)));
  repaint();
  if (Image2.left() < kMarkerMin) {
    drag_ = false;
    Image2.set_left(kMarkerMin);
  }
  if (Image2.left() > kMarkerMax) {
    drag_ = false;
    Image2.set_left(kMarkerMax);
  }
}

void TForm1::Image2MouseUp() {
  drag_ = false;
}

void TForm1::close() {
  hide();
  app().terminate();
}

void TForm1::wheel_down_extra() {
  if (main_panel) main_panel->show();
}

TForm2::TForm2(Application& app, WindowId owner)
    : BarWindow(app, "TForm2", 236, 24, -3000, 310, owner, "strip_hp", 80) {}

TForm3::TForm3(Application& app, WindowId owner)
    : BarWindow(app, "TForm3", 236, 24, -3000, 222, owner, "strip_mp", 72) {}

}  // namespace bk
