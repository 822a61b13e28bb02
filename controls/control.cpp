#include "controls/control.h"

#include <algorithm>
#include <cstdint>

#include "controls/form.h"
#include "controls/wrap.h"
#include "resources/picture_list.h"

namespace bk {

Control::Control(Form& form, Control* parent, std::string name, int left, int top, int width,
                 int height, bool visible, bool windowed)
    : form_(form),
      parent_(parent),
      name_(std::move(name)),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      visible_(visible),
      windowed_(windowed) {
  if (parent_) parent_->children_.push_back(this);
}

// Changes of place, size or visibility matter where the control was or will be.
void Control::set_left(int v) {
  if (v == left_) return;
  invalidate();
  left_ = v;
  invalidate();
}

void Control::set_top(int v) {
  if (v == top_) return;
  invalidate();
  top_ = v;
  invalidate();
}

void Control::set_size(int width, int height) {
  invalidate();
  width_ = width;
  height_ = height;
  invalidate();
}

Point Control::origin() const {
  Point p{left_, top_};
  for (const Control* c = parent_; c; c = c->parent_) {
    p.x = wrap_add(p.x, c->left_);
    p.y = wrap_add(p.y, c->top_);
  }
  return p;
}

void Control::set_visible(bool v) {
  if (v == visible_) return;
  invalidate();
  visible_ = v;
  if (!v) form_.control_hidden(*this);
  invalidate();
}

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::paint(Bitmap&, Point) const {}

Point Control::painted_size() const {
  return Point{width_, height_};
}

void Control::add_painted_area(std::int64_t area[4]) const {
  const Point o = origin();
  const Point size = painted_size();
  area[0] = std::min<std::int64_t>(area[0], o.x);
  area[1] = std::min<std::int64_t>(area[1], o.y);
  area[2] = std::max<std::int64_t>(area[2], std::int64_t{o.x} + size.x);
  area[3] = std::max<std::int64_t>(area[3], std::int64_t{o.y} + size.y);
  for (const Control* c : children_) {
    if (c->visible_) c->add_painted_area(area);
  }
}

// A control that is hidden or lies wholly off the client area changes
// nothing on screen: state kept in such controls changes freely.
void Control::invalidate() const {
  if (!showing()) return;
  std::int64_t area[4] = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  add_painted_area(area);
  auto clamp = [](std::int64_t v, int limit) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
  };
  form_.invalidate(Rect{clamp(area[0], form_.width()), clamp(area[1], form_.height()),
                        clamp(area[2], form_.width()), clamp(area[3], form_.height())});
}

Picture::Picture(Form& form, Control* parent, std::string name, int left, int top,
                 const Bitmap& picture, bool visible)
    : Control(form, parent, std::move(name), left, top, picture.width, picture.height, visible,
              false),
      picture_(&picture) {}

namespace {

int listed_width(const std::string& art) {
  const PictureSpec* entry = find_picture_spec(art);
  return entry ? entry->width : 0;
}
int listed_height(const std::string& art) {
  const PictureSpec* entry = find_picture_spec(art);
  return entry ? entry->height : 0;
}

}  // namespace

Picture::Picture(Form& form, Control* parent, std::string name, int left, int top,
                 Resources& resources, std::string art, bool visible)
    : Control(form, parent, std::move(name), left, top, listed_width(art), listed_height(art),
              visible, false),
      picture_(nullptr),
      resources_(&resources),
      art_(std::move(art)) {}

const Bitmap& Picture::picture() const {
  if (!picture_) picture_ = &resources_->picture(art_);
  return *picture_;
}

void Picture::paint(Bitmap& canvas, Point at) const {
  draw_bitmap(canvas, picture(), at.x, at.y);
}

Label::Label(Form& form, Control* parent, std::string name, int left, int top, int width,
             int height, std::string caption, bool visible)
    : Control(form, parent, std::move(name), left, top, width, height, visible, false),
      caption_(std::move(caption)) {}

void Label::set_caption(std::string text) {
  if (text == caption_) return;
  caption_ = std::move(text);
  invalidate();
}

void Label::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  invalidate();
}

void Label::set_transparent(bool t) {
  transparent_ = t;
  invalidate();
}

void Label::set_text_picture(const Bitmap* picture) {
  invalidate();
  text_picture_ = picture;
  invalidate();
}

Point Label::painted_size() const {
  if (!text_picture_) return Control::painted_size();
  return Point{std::max(width(), text_picture_->width), std::max(height(), text_picture_->height)};
}

void Label::paint(Bitmap& canvas, Point at) const {
  if (!transparent_) paint_colour(canvas, at.x, at.y, width(), height(), color_);
  if (text_picture_) draw_bitmap(canvas, *text_picture_, at.x, at.y);
}

Button::Button(Form& form, Control* parent, std::string name, int left, int top, int width,
               int height, std::string caption)
    : Control(form, parent, std::move(name), left, top, width, height, true, true),
      caption_(std::move(caption)) {}

void Button::paint(Bitmap& canvas, Point at) const {
  fill_rect(canvas, at.x, at.y, width(), height(), opaque(rgb(0xF0, 0xF0, 0xF0)));
}

Panel::Panel(Form& form, Control* parent, std::string name, int left, int top, int width,
             int height)
    : Control(form, parent, std::move(name), left, top, width, height, true, true) {}

void Panel::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  invalidate();
}

void Panel::paint(Bitmap& canvas, Point at) const {
  paint_colour(canvas, at.x, at.y, width(), height(), color_);
}

GroupBox::GroupBox(Form& form, Control* parent, std::string name, int left, int top, int width,
                   int height, std::string caption)
    : Control(form, parent, std::move(name), left, top, width, height, true, true),
      caption_(std::move(caption)) {}

void GroupBox::paint(Bitmap& canvas, Point at) const {
  fill_rect(canvas, at.x, at.y, width(), height(), opaque(form().color()));
}

void paint_colour(Bitmap& canvas, int x, int y, int w, int h, Color c) {
  if ((c >> 24) == 0) {
    fill_rect(canvas, x, y, w, h, opaque(c));
    return;
  }
  // Not a screen colour (an unreadable pixel, say): a grey hatch, never black.
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      const Color shade = (dx + dy) % 4 < 2 ? rgb(96, 96, 96) : rgb(160, 160, 160);
      fill_rect(canvas, x + dx, y + dy, 1, 1, opaque(shade));
    }
  }
}

}  // namespace bk
