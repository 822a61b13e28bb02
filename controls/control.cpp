/*
 * Controls form a tree whose positions are relative to the parent, and origin() walks up it to
 * reach client coordinates. Each setter that changes what shows calls invalidate() before and
 * after the change, and invalidate() hands the painted area of the control and its visible
 * children, clamped to the form, to Form::invalidate. Artwork looks a named picture up in the
 * resources only when the painted scale changes, and keeps the bitmap and its magnification.
 * paint_colour fills a colour with a zero top byte solid and draws any other colour as a grey
 * hatch.
 */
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
  // A child joins its parent's list in construction order; the form paints and hit-tests children
  // in that order, so later children lie above earlier ones.
  if (parent_) parent_->children_.push_back(this);
}

// Changes of place, size or visibility matter where the control was or will be.
void Control::set_left(int v) {
  // Invalidating before and after the change marks both the old and the new place stale; an
  // unchanged value skips both.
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

// There is no equality check here, so setting an unchanged size still marks its area stale.
void Control::set_size(int width, int height) {
  invalidate();
  width_ = width;
  height_ = height;
  invalidate();
}

Point Control::origin() const {
  Point p{left_, top_};
  // Adds every ancestor's offset: a control at (5,3) inside a panel at (10,20) on the form has its
  // origin at (15,23).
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
  // The form stops treating the control as mouse capture or click candidate, so a later release
  // does not click a hidden control.
  if (!v) form_.control_hidden(*this);
  invalidate();
}

bool Control::showing() const {
  // One hidden ancestor is enough to hide the control.
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::paint(Bitmap&, Point, int) const {}

Point Control::painted_size() const {
  return Point{width_, height_};
}

void Control::add_painted_area(std::int64_t area[4]) const {
  const Point o = origin();
  const Point size = painted_size();
  area[0] = std::min<std::int64_t>(area[0], o.x);
  area[1] = std::min<std::int64_t>(area[1], o.y);
  // The sums are taken in 64 bits, so a far-off origin plus a size cannot overflow.
  area[2] = std::max<std::int64_t>(area[2], std::int64_t{o.x} + size.x);
  area[3] = std::max<std::int64_t>(area[3], std::int64_t{o.y} + size.y);
  // Only visible children are added; a hidden child and everything below it add nothing.
  for (const Control* c : children_) {
    if (c->visible_) c->add_painted_area(area);
  }
}

// A control that is hidden or lies wholly off the client area changes
// nothing on screen: state kept in such controls changes freely.
void Control::invalidate() const {
  if (!showing()) return;
  // Each edge is clamped to the form's size: a control at left -50 with width 20 gives left 0 and
  // right 0, an empty rectangle that Form::invalidate ignores.
  std::int64_t area[4] = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  add_painted_area(area);
  auto clamp = [](std::int64_t v, int limit) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
  };
  form_.invalidate(Rect{clamp(area[0], form_.width()), clamp(area[1], form_.height()),
                        clamp(area[2], form_.width()), clamp(area[3], form_.height())});
}

Point Artwork::size() const {
  // A fixed bitmap gives its own size; otherwise the 1x size comes from the picture spec, and no
  // resources or an unknown name gives 0 x 0.
  if (fixed_) return Point{fixed_->width, fixed_->height};
  if (!resources_) return Point{};
  const PictureSpec* entry = find_picture_spec(name_);
  return entry ? Point{entry->width, entry->height} : Point{};
}

void Artwork::paint(Bitmap& canvas, Point at, int scale) const {
  if (fixed_) {
    draw_bitmap_scaled(canvas, *fixed_, at.x, at.y, scale);
    return;
  }
  if (!resources_) return;
  if (taken_scale_ != scale) {
    taken_ = &resources_->picture(name_, scale);
    taken_scale_ = scale;
    // A picture drawn for a smaller scale (a set not drawn larger, a stand-in
    // for a damaged file) is magnified to cover its place.
    const int width = size().x;
    taken_factor_ =
        std::max(1, taken_->width > 0 && width > 0 ? scale * width / taken_->width : scale);
  }
  draw_bitmap_scaled(canvas, *taken_, at.x, at.y, taken_factor_);
}

Picture::Picture(Form& form, Control* parent, std::string name, int left, int top, Artwork art,
                 bool visible)
    : Control(form, parent, std::move(name), left, top, art.size().x, art.size().y, visible, false),
      art_(std::move(art)) {}

void Picture::paint(Bitmap& canvas, Point at, int scale) const {
  art_.paint(canvas, at, scale);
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

void Label::set_text_picture(Artwork picture) {
  invalidate();
  text_picture_ = std::move(picture);
  invalidate();
}

Point Label::painted_size() const {
  // A text picture larger than the label widens what is painted, so the invalidated area covers
  // all of it.
  if (text_picture_.empty()) return Control::painted_size();
  const Point text = text_picture_.size();
  return Point{std::max(width(), text.x), std::max(height(), text.y)};
}

void Label::paint(Bitmap& canvas, Point at, int scale) const {
  // A transparent label paints no background, only its text picture.
  if (!transparent_)
    paint_colour(canvas, at.x, at.y, width() * scale, height() * scale, color_, scale);
  text_picture_.paint(canvas, at, scale);
}

Button::Button(Form& form, Control* parent, std::string name, int left, int top, int width,
               int height, std::string caption)
    : Control(form, parent, std::move(name), left, top, width, height, true, true),
      caption_(std::move(caption)) {}

void Button::paint(Bitmap& canvas, Point at, int scale) const {
  fill_rect(canvas, at.x, at.y, width() * scale, height() * scale, opaque(rgb(0xF0, 0xF0, 0xF0)));
}

Panel::Panel(Form& form, Control* parent, std::string name, int left, int top, int width,
             int height)
    : Control(form, parent, std::move(name), left, top, width, height, true, true) {}

void Panel::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  invalidate();
}

void Panel::paint(Bitmap& canvas, Point at, int scale) const {
  paint_colour(canvas, at.x, at.y, width() * scale, height() * scale, color_, scale);
}

GroupBox::GroupBox(Form& form, Control* parent, std::string name, int left, int top, int width,
                   int height, std::string caption)
    : Control(form, parent, std::move(name), left, top, width, height, true, true),
      caption_(std::move(caption)) {}

void GroupBox::paint(Bitmap& canvas, Point at, int scale) const {
  fill_rect(canvas, at.x, at.y, width() * scale, height() * scale, opaque(form().color()));
}

void paint_colour(Bitmap& canvas, int x, int y, int w, int h, Color c, int scale) {
  // A colour with a zero top byte is a screen colour and is filled solid.
  if ((c >> 24) == 0) {
    fill_rect(canvas, x, y, w, h, opaque(c));
    return;
  }
  // Not a screen colour (an unreadable pixel, say): a grey hatch, never black.
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      // Diagonal bands two 1x pixels wide: at scale 2, dx and dy are divided by 2 first, so each
      // band is four screen pixels wide.
      const Color shade = (dx / scale + dy / scale) % 4 < 2 ? rgb(96, 96, 96) : rgb(160, 160, 160);
      fill_rect(canvas, x + dx, y + dy, 1, 1, opaque(shade));
    }
  }
}

}  // namespace bk
