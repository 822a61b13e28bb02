// The three bar windows: transparent strips laid over the game's bars, each
// with a threshold marker that sets where the channel's colour is read.
#pragma once

#include <functional>

#include "controls/application.h"
#include "controls/form.h"
#include "controls/wrap.h"

namespace bk {

inline constexpr int kMarkerMin = 20;
inline constexpr int kMarkerMax = 170;
// The strip's dotted line starts at this column of the strip picture.
inline constexpr int kStripLineStart = 5;

class BarWindow : public Form {
 public:
  BarWindow(Application& app, const char* class_name, int width, int height, int left, int top,
            WindowId owner, const char* strip, int marker_left);

  Picture& Image1;  // the strip: drags the window
  Picture& Image2;  // the threshold marker

  // The reference capture of this window's channel, bound by the monitor.
  std::function<void()> capture_reference;

  // The screen pixel read for this channel.
  Point sample_point() const {
    return {wrap_add(wrap_add(left(), Image2.left()), 7), wrap_add(top(), 10)};
  }
  // The pixel under the start of the strip's line, on the sample row: the
  // bar's first columns, which keep their colour while the bar drains.
  Point start_point() const {
    return {wrap_add(wrap_add(left(), Image1.left()), kStripLineStart), wrap_add(top(), 10)};
  }

  void Image1MouseDown();
  void FormMouseWheelDown();
  void FormMouseWheelUp();

 protected:
  // Extra effect of a wheel-down step, before the capture.
  virtual void wheel_down_extra() {}

 private:
  void wheel_step(int direction);
};

// CP: also the program's main window.
class TForm1 : public BarWindow {
 public:
  explicit TForm1(Application& app);

  // Shown by every wheel-down step.
  Form* main_panel = nullptr;

  void Image1MouseUp();
  void Image2MouseDown(MouseButton button, int x);
  void Image2MouseMove(int x);
  void Image2MouseUp();

  // Closing the main window ends the program.
  void close() override;

  bool dragging() const { return drag_; }

 protected:
  void wheel_down_extra() override;

 private:
  bool drag_ = false;
  int grab_offset_ = 0;
};

class TForm2 : public BarWindow {
 public:
  TForm2(Application& app, WindowId owner);
};

class TForm3 : public BarWindow {
 public:
  TForm3(Application& app, WindowId owner);
};

}  // namespace bk
