// A top-level window made of controls; composes them into one picture.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/control.h"
#include "platform/platform.h"

namespace bk {

class Application;

// Whether a form follows the screen's DPI. Bar windows do not: their strips
// must lie 1:1 on the game's own pixels.
enum class Scaling { ByDpi, None };

// The scale a form is shown at on a screen of `dpi` dots per inch: the nearest
// scale a picture set is drawn at (resources/picture_list.h), the smaller one
// when halfway. So 120 and 144 DPI keep 1x, 168 and 192 get 2x, and anything
// beyond the largest set gets the largest.
int scale_for_dpi(int dpi);

class Form {
 public:
  // Creates the native window, hidden. `desc` gives the 1x client size; the
  // form asks the backend for the screen's DPI and shows at that scale.
  Form(Application& app, const WindowDesc& desc, Color color, Scaling scaling = Scaling::ByDpi);
  // A form placed in the middle of `area` (screen pixels) at the scale it
  // shows at, whatever `desc` says of its place; with `fit`, at the largest
  // scale at which it fits `area` whole (see fit_within).
  struct Centred {
    Rect area;
    bool fit = false;
  };
  Form(Application& app, const WindowDesc& desc, Color color, Centred place);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& app() const { return app_; }
  WindowId handle() const { return handle_; }
  const std::string& class_name() const { return class_name_; }
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);
  Color color() const { return color_; }

  // Left and Top are screen pixels. Width, Height and every control's place
  // and size are the 1x geometry; the native client area is `scale` times it.
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_left(int v);
  void set_top(int v);
  void set_position(int left, int top);
  // Puts the form in the middle of `area` (screen pixels), at its scale.
  void centre_in(Rect area);

  // Screen pixels per 1x pixel: 1, or 2 on a high-DPI screen.
  int scale() const { return scale_; }
  int client_width() const { return width_ * scale_; }
  int client_height() const { return height_ * scale_; }
  // The backend's DPI for the window changed: shows the form at the new scale,
  // its top-left corner in place.
  void dpi_changed(int dpi);
  // From now on the form is shown at the largest scale up to the screen's at
  // which it fits `area` whole (at 1x where none does).
  void fit_within(Rect area);
  // Moves the form so that it lies wholly inside `area` (its top-left corner
  // inside where it is larger).
  void keep_within(Rect area);

  bool visible() const { return visible_; }
  void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Shows the form at the top of our own windows (never taking the focus),
  // also when it shows already.
  void show_on_top();

  // Composes the stale part of the picture and presents it now.
  void repaint();
  // Marks the picture stale; it is presented when the current event is done.
  void invalidate() { invalidate(Rect{0, 0, width_, height_}); }
  // Marks a part of the picture (1x client coordinates) stale.
  void invalidate(const Rect& area);
  bool dirty() const { return dirty_; }
  // The whole picture at the form's scale.
  Bitmap compose() const;

  // Creates a control on this form (or inside `parent`), in creation order.
  template <class T, class... Args>
  T& add(Control* parent, Args&&... args) {
    auto control = std::make_unique<T>(*this, parent, std::forward<Args>(args)...);
    T& ref = *control;
    controls_.push_back(std::move(control));
    if (!parent) top_level_.push_back(&ref);
    invalidate();
    return ref;
  }
  // A picture from the program's resources, at its natural size.
  Picture& add_picture(const char* name, int left, int top, const char* art, bool visible = true,
                       Control* parent = nullptr);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  Control* find(const std::string& name) const;

  // Releases the mouse capture and lets the platform drag the window.
  void begin_move_drag();

  // A close request from the windowing system; hides the form unless overridden.
  virtual void close();

  // Per wheel notch, after accumulating rotation in units of 120.
  std::function<void()> OnMouseWheelDown;
  std::function<void()> OnMouseWheelUp;
  // A platform drag of the window ended (after the release's own handlers).
  std::function<void()> OnMoveDragEnd;
  // The form is about to be shown.
  std::function<void()> OnShow;

  // Input from the platform, in client pixels of the native window: mapped to
  // 1x before any control sees it.
  void mouse_down(MouseButton b, Point p, unsigned shift);
  void mouse_up(MouseButton b, Point p, unsigned shift);
  void mouse_move(Point p, unsigned shift);
  void mouse_wheel(int delta);
  void moved(Point top_left);

  // The topmost showing control at a 1x client point, or null.
  Control* control_at(Point p) const;

  // Called by a control that was hidden.
  void control_hidden(const Control& c);

 private:
  // Composes `area` of the native client into a picture of its size.
  Bitmap compose(const Rect& area) const;
  void paint_control(Bitmap& canvas, const Control& c, Point shift) const;
  // A native client point at 1x.
  Point unscaled(Point p) const;
  void release_mouse();
  // Shows the cursor of the control under the pointer.
  void update_cursor(const Control* under);
  void mouse_up_to_controls(MouseButton b, Point p, unsigned shift);
  // The scale of the screen's DPI, brought down to fit the fit area.
  void apply_scale();

  Application& app_;
  WindowId handle_ = 0;
  std::string class_name_;
  std::string caption_;
  Color color_;
  int left_;
  int top_;
  int width_;
  int height_;
  Scaling scaling_;
  int scale_ = 1;
  int dpi_scale_ = 1;             // the scale the screen's DPI asks for
  std::optional<Rect> fit_area_;  // see fit_within
  bool visible_ = false;
  bool dirty_ = true;
  Bitmap canvas_;  // the picture last presented
  Rect stale_;     // its part to compose again, in native pixels (empty: none)
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> top_level_;
  Control* capture_ = nullptr;
  Control* click_candidate_ = nullptr;
  unsigned buttons_down_ = 0;
  int wheel_accumulator_ = 0;
  Cursor cursor_ = Cursor::Arrow;  // the shape the platform shows over this window
  bool move_dragging_ = false;
};

}  // namespace bk
