// The retained controls every window is made of.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/platform.h"
#include "resources/resources.h"

namespace bk {

class Form;

// What a picture control shows: a picture of the resources by name, taken
// from the set for the form's scale on first use; or a bitmap given as it is,
// a 1x picture. Whatever the set, it covers its 1x size times the scale.
class Artwork {
 public:
  Artwork() = default;
  explicit Artwork(const Bitmap* fixed) : fixed_(fixed) {}
  Artwork(Resources& resources, std::string name)
      : resources_(&resources), name_(std::move(name)) {}

  bool empty() const { return fixed_ == nullptr && resources_ == nullptr; }
  // The 1x size.
  Point size() const;
  // Draws it with its top-left corner at `at` of a canvas of that scale.
  void paint(Bitmap& canvas, Point at, int scale) const;

 private:
  const Bitmap* fixed_ = nullptr;
  Resources* resources_ = nullptr;
  std::string name_;
  // The picture last taken from the resources, and for which scale: every
  // composition needs it, and the resources keep it for the whole run.
  mutable const Bitmap* taken_ = nullptr;
  mutable int taken_scale_ = 0;
  mutable int taken_factor_ = 1;  // its magnification to cover its place
};

// A control on a form. Graphic controls (pictures, labels) lie below
// windowed ones (buttons, panels, group boxes); within each kind a later
// control lies above an earlier one. Hidden controls neither paint nor
// receive the mouse.
class Control {
 public:
  Control(Form& form, Control* parent, std::string name, int left, int top, int width, int height,
          bool visible, bool windowed);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Form& form() const { return form_; }
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }
  bool windowed() const { return windowed_; }

  // Position in the parent's coordinates (the form's for top-level controls).
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_left(int v);
  void set_top(int v);
  // Position on the form's client area.
  Point origin() const;

  bool visible() const { return visible_; }
  void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible, and so are all its parents.
  bool showing() const;

  // The pointer's shape over the control.
  Cursor cursor() const { return cursor_; }
  void set_cursor(Cursor c) { cursor_ = c; }

  // Paints the control (not its children) with its top-left corner at `at`,
  // on a canvas of `scale` screen pixels per 1x pixel.
  virtual void paint(Bitmap& canvas, Point at, int scale) const;

  // Runs OnClick, as a click of the control would.
  void click() const {
    if (OnClick) OnClick();
  }

  std::function<void()> OnClick;
  std::function<void(MouseButton, unsigned shift, int x, int y)> OnMouseDown;
  std::function<void(MouseButton, unsigned shift, int x, int y)> OnMouseUp;
  std::function<void(unsigned shift, int x, int y)> OnMouseMove;

 protected:
  void set_size(int width, int height);
  // Marks the form's picture stale if this control can be seen on it.
  void invalidate() const;
  // The extent paint() draws from the control's origin.
  virtual Point painted_size() const;

 private:
  // Widens {left, top, right, bottom} by what this control and its visible
  // children paint, in client coordinates.
  void add_painted_area(std::int64_t area[4]) const;

  Form& form_;
  Control* parent_;
  std::vector<Control*> children_;
  std::string name_;
  int left_;
  int top_;
  int width_;
  int height_;
  bool visible_;
  bool windowed_;
  Cursor cursor_ = Cursor::Arrow;
};

// A 32-bit picture at its natural size, blended over what lies beneath.
// It reacts to the pointer over its whole rectangle.
class Picture : public Control {
 public:
  // A picture of the resources is unpacked only when it is first painted, so
  // a window never opened costs no memory; its 1x size is known upfront.
  Picture(Form& form, Control* parent, std::string name, int left, int top, Artwork art,
          bool visible);
  void paint(Bitmap& canvas, Point at, int scale) const override;

 private:
  Artwork art_;
};

// A label: a caption (state for the program; drawn only as an optional
// pre-rendered picture) over an optional solid background colour. Colours
// with a non-zero top byte are not screen colours; they show as a hatch.
class Label : public Control {
 public:
  Label(Form& form, Control* parent, std::string name, int left, int top, int width, int height,
        std::string caption, bool visible = true);
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  Color color() const { return color_; }
  void set_color(Color c);
  bool transparent() const { return transparent_; }
  void set_transparent(bool t);
  // The caption as a picture.
  void set_text_picture(Artwork picture);
  void paint(Bitmap& canvas, Point at, int scale) const override;

 protected:
  Point painted_size() const override;

 private:
  std::string caption_;
  Color color_ = rgb(0xF0, 0xF0, 0xF0);
  bool transparent_ = true;
  Artwork text_picture_;
};

// Windowed controls.
class Button : public Control {
 public:
  Button(Form& form, Control* parent, std::string name, int left, int top, int width, int height,
         std::string caption);
  const std::string& caption() const { return caption_; }
  void paint(Bitmap& canvas, Point at, int scale) const override;

 private:
  std::string caption_;
};

class Panel : public Control {
 public:
  Panel(Form& form, Control* parent, std::string name, int left, int top, int width, int height);
  Color color() const { return color_; }
  void set_color(Color c);
  void paint(Bitmap& canvas, Point at, int scale) const override;

 private:
  Color color_ = rgb(0xF0, 0xF0, 0xF0);
};

class GroupBox : public Control {
 public:
  GroupBox(Form& form, Control* parent, std::string name, int left, int top, int width, int height,
           std::string caption);
  const std::string& caption() const { return caption_; }
  void paint(Bitmap& canvas, Point at, int scale) const override;

 private:
  std::string caption_;
};

// Fills a rectangle with a colour value as a swatch shows it; a hatch has
// `scale` screen pixels per 1x pixel.
void paint_colour(Bitmap& canvas, int x, int y, int w, int h, Color c, int scale = 1);

}  // namespace bk
