/*
 * A form owns a platform window and its controls, and composes them into a canvas of scale screen
 * pixels per 1x pixel. Invalidations gather into one stale rectangle in screen pixels; repaint()
 * composes only that part unless the size changed, then presents the canvas. The scale comes from
 * the window's DPI and is lowered until the form fits its fit area. Mouse positions come in as
 * screen pixels and are divided down to 1x; a press captures its control until every button is up,
 * and a click needs the left press and release on the same showing control with the pointer still
 * inside.
 */
#include "controls/form.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "controls/application.h"
#include "resources/picture_list.h"

namespace bk {
namespace {

// Positions may be anything a profile held: compare in 64 bits.
bool contains(const Control& c, Point p) {
  const Point o = c.origin();
  // Widened to 64 bits so that origin plus width cannot overflow.
  const std::int64_t x = p.x, y = p.y;
  return x >= o.x && y >= o.y && x < std::int64_t{o.x} + c.width() &&
         y < std::int64_t{o.y} + c.height();
}

// Depth-first, topmost first: windowed children above graphic ones, later above earlier.
const Control* topmost_at(const std::vector<Control*>& list, Point p) {
  // Windowed controls are tried first, then graphic ones, each list from last to first; a hit
  // child wins over its parent.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windowed = pass == 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const Control* c = *it;
      if (c->windowed() != windowed || !c->visible()) continue;
      if (!contains(*c, p)) continue;
      if (const Control* inner = topmost_at(c->children(), p)) return inner;
      return c;
    }
  }
  return nullptr;
}

// Floor division: a captured pointer left or above the window stays outside at 1x.
int floor_div(int v, int d) {
  // Plain division would take -1/2 to 0, just inside; here -1 gives -1 and -3 gives -2 at scale 2.
  return v >= 0 ? v / d : -((-(v + 1)) / d) - 1;
}

// A 1x position in native pixels. Positions may be anything a profile held;
// far outside the canvas any place outside it paints the same.
int scaled_position(int v, int scale, int shift) {
  // Example: v 100 at scale 2 with shift -50 gives 150; the clamp to ±2^30 keeps the result within
  // int.
  const std::int64_t p = std::int64_t{v} * scale + shift;
  return static_cast<int>(std::clamp<std::int64_t>(p, -(std::int64_t{1} << 30), 1 << 30));
}

}  // namespace

int scale_for_dpi(int dpi) {
  int best = 1;
  // best starts at 1 and moves only to a strictly nearer scale, so on a tie the scale met first in
  // the list stays.
  for (int s : kPictureScales) {
    if (std::abs(dpi - s * kBaseDpi) < std::abs(dpi - best * kBaseDpi)) best = s;
  }
  return best;
}

namespace {

// The top-left corner that puts `width` x `height` in the middle of `area`.
Point centred(int width, int height, Rect area) {
  // Halving truncates, so an odd leftover pixel goes right or below; a window larger than the area
  // gets a corner above or left of it.
  return Point{area.left + (area.width() - width) / 2, area.top + (area.height() - height) / 2};
}

// The description of a window created in the middle of `area` at 1x, so that
// it lies on the screen whose DPI it then reports.
WindowDesc at_middle(WindowDesc desc, Rect area) {
  const Point p = centred(desc.width, desc.height, area);
  desc.left = p.x;
  desc.top = p.y;
  return desc;
}

}  // namespace

Picture& Form::add_picture(const char* name, int left, int top, const char* art, bool visible,
                           Control* parent) {
  return add<Picture>(parent, name, left, top, Artwork(app_.resources(), art), visible);
}

Form::Form(Application& app, const WindowDesc& desc, Color color, Scaling scaling)
    : app_(app),
      class_name_(desc.class_name),
      caption_(desc.caption),
      color_(color),
      left_(desc.left),
      top_(desc.top),
      width_(desc.width),
      height_(desc.height),
      scaling_(scaling) {
  // The window is created at 1x where it is described, so that it lies on the
  // screen whose DPI it then reports; its first picture gives it its size.
  handle_ = app_.platform().create_window(desc);
  // Only DPI scaling sets the scale here; fitting is applied later, by the Centred constructor.
  if (scaling_ == Scaling::ByDpi)
    dpi_scale_ = scale_ = scale_for_dpi(app_.platform().window_dpi(handle_));
  app_.add_form(*this);
}

Form::Form(Application& app, const WindowDesc& desc, Color color, Centred place)
    : Form(app, at_middle(desc, place.area), color) {
  // Fitting comes first because it can lower the scale, which changes the client size that
  // centring measures.
  if (place.fit) fit_within(place.area);
  centre_in(place.area);
}

Form::~Form() {
  // The form leaves the application's list before its window goes, so flush() never repaints it.
  app_.remove_form(*this);
  app_.platform().destroy_window(handle_);
}

void Form::set_caption(std::string caption) {
  caption_ = std::move(caption);
  app_.platform().set_caption(handle_, caption_);
}

void Form::set_left(int v) {
  set_position(v, top_);
}
void Form::set_top(int v) {
  set_position(left_, v);
}

void Form::set_position(int left, int top) {
  // An unchanged position sends no move to the platform.
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  app_.platform().move_window(handle_, left_, top_);
}

void Form::centre_in(Rect area) {
  const Point p = centred(client_width(), client_height(), area);
  set_position(p.x, p.y);
}

void Form::dpi_changed(int dpi) {
  if (scaling_ != Scaling::ByDpi) return;
  dpi_scale_ = scale_for_dpi(dpi);
  apply_scale();
}

void Form::fit_within(Rect area) {
  fit_area_ = area;
  apply_scale();
}

void Form::apply_scale() {
  int scale = dpi_scale_;
  // Each smaller picture set in turn, down to 1x, until the form fits.
  while (scale > 1 && fit_area_ &&
         (width_ * scale > fit_area_->width() || height_ * scale > fit_area_->height())) {
    int smaller = 1;
    for (int s : kPictureScales) {
      if (s < scale) smaller = std::max(smaller, s);
    }
    scale = smaller;
  }
  if (scale == scale_) return;
  scale_ = scale;
  // Dropping the canvas makes repaint() compose the whole form at the new size.
  canvas_ = Bitmap{};
  invalidate();
  if (visible_) repaint();
}

void Form::keep_within(Rect area) {
  const auto place = [](int at, int size, int lo, int hi) {
    // A form too large for the area is pinned to its left or top edge; otherwise it is clamped
    // inside.
    return size >= hi - lo ? lo : std::clamp(at, lo, hi - size);
  };
  set_position(place(left_, client_width(), area.left, area.right),
               place(top_, client_height(), area.top, area.bottom));
}

void Form::set_visible(bool v) {
  if (v == visible_) return;
  // OnShow runs before visible_ is set and before the first repaint, so whatever it changes
  // appears in the first picture.
  if (v && OnShow) OnShow();
  visible_ = v;
  if (v) {
    repaint();
    app_.platform().show_window(handle_, true);
  } else {
    // Hiding drops any capture, so no press survives into the next showing.
    release_mouse();
    app_.platform().show_window(handle_, false);
  }
}

void Form::show_on_top() {
  if (!visible_) {
    show();
    return;
  }
  // Already visible: showing the window again is left to the platform.
  app_.platform().show_window(handle_, true);
}

void Form::invalidate(const Rect& area) {
  // The area is clipped to the 1x form and then scaled: at scale 2, (5,5)-(10,10) becomes
  // (10,10)-(20,20), merged into any earlier stale box.
  const Rect c{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width_),
               std::min(area.bottom, height_)};
  if (c.left >= c.right || c.top >= c.bottom) return;
  const Rect r{c.left * scale_, c.top * scale_, c.right * scale_, c.bottom * scale_};
  dirty_ = true;
  if (stale_.left >= stale_.right) {
    stale_ = r;
    return;
  }
  stale_ = Rect{std::min(stale_.left, r.left), std::min(stale_.top, r.top),
                std::max(stale_.right, r.right), std::max(stale_.bottom, r.bottom)};
}

// Only the stale part is composed again: a swatch or a moving picture costs
// its own pixels, not the whole form's.
void Form::repaint() {
  // A canvas of the wrong size is composed whole; otherwise the stale part's rows are copied in.
  // The canvas is presented even when nothing was stale.
  if (canvas_.width != client_width() || canvas_.height != client_height()) {
    canvas_ = compose();
  } else if (stale_.left < stale_.right) {
    const Bitmap part = compose(stale_);
    for (int y = 0; y < part.height; ++y) {
      const auto row = part.pixels.begin() + static_cast<std::ptrdiff_t>(y) * part.width;
      std::copy(row, row + part.width, &canvas_.at(stale_.left, stale_.top + y));
    }
  }
  dirty_ = false;
  stale_ = Rect{};
  app_.platform().present(handle_, canvas_);
}

Bitmap Form::compose() const {
  return compose(Rect{0, 0, client_width(), client_height()});
}

Bitmap Form::compose(const Rect& area) const {
  // The shift moves the area's corner to the part's origin; graphic controls are painted in the
  // first pass and windowed ones above them in the second.
  Bitmap canvas(area.width(), area.height(), opaque(color_));
  const Point shift{-area.left, -area.top};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Control* c : top_level_) {
      if (c->windowed() == (pass == 1)) paint_control(canvas, *c, shift);
    }
  }
  return canvas;
}

void Form::paint_control(Bitmap& canvas, const Control& c, Point shift) const {
  if (!c.visible()) return;
  const Point o = c.origin();
  c.paint(canvas,
          Point{scaled_position(o.x, scale_, shift.x), scaled_position(o.y, scale_, shift.y)},
          scale_);
  // Children are painted after their parent, graphic before windowed.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Control* child : c.children()) {
      if (child->windowed() == (pass == 1)) paint_control(canvas, *child, shift);
    }
  }
}

Control* Form::find(const std::string& name) const {
  // Searches every control, not only top-level ones, and returns the first with that name.
  for (const auto& c : controls_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

Point Form::unscaled(Point p) const {
  return scale_ == 1 ? p : Point{floor_div(p.x, scale_), floor_div(p.y, scale_)};
}

Control* Form::control_at(Point p) const {
  return const_cast<Control*>(topmost_at(top_level_, p));
}

void Form::release_mouse() {
  capture_ = nullptr;
  click_candidate_ = nullptr;
  buttons_down_ = 0;
}

void Form::control_hidden(const Control& c) {
  if (capture_ == &c) capture_ = nullptr;
  if (click_candidate_ == &c) click_candidate_ = nullptr;
}

// Releasing the mouse first means the press that starts the drag leaves no capture or pending
// click behind.
void Form::begin_move_drag() {
  release_mouse();
  move_dragging_ = true;
  app_.platform().begin_move_drag(handle_);
}

void Form::close() {
  hide();
}

void Form::mouse_down(MouseButton b, Point p, unsigned shift) {
  p = unscaled(p);
  shift |= shift_flag_of(b);
  // While a button is held, a further press goes to the captured control; only a left press makes
  // a click candidate.
  Control* target = capture_ ? capture_ : control_at(p);
  capture_ = target;
  buttons_down_ |= shift_flag_of(b);
  if (b == MouseButton::Left) click_candidate_ = target;
  if (target && target->OnMouseDown) {
    const Point o = target->origin();
    target->OnMouseDown(b, shift, p.x - o.x, p.y - o.y);
  }
}

void Form::mouse_up(MouseButton b, Point p, unsigned shift) {
  mouse_up_to_controls(b, p, shift);
  // The end of a move drag is reported after the controls have had the release.
  if (move_dragging_) {
    move_dragging_ = false;
    if (OnMoveDragEnd) OnMoveDragEnd();
  }
}

void Form::mouse_up_to_controls(MouseButton b, Point p, unsigned shift) {
  p = unscaled(p);
  // The released button leaves shift and the held set; capture ends only when no button is down.
  shift &= ~shift_flag_of(b);
  Control* target = capture_ ? capture_ : control_at(p);
  buttons_down_ &= ~shift_flag_of(b);
  if (buttons_down_ == 0) capture_ = nullptr;
  if (!target) return;
  if (b == MouseButton::Left) {
    // The click handler may hide the control, hence the showing() check before OnMouseUp.
    const bool clicked = click_candidate_ == target && target->showing() && contains(*target, p);
    click_candidate_ = nullptr;
    if (clicked) target->click();
  }
  if (target->OnMouseUp && target->showing()) {
    const Point o = target->origin();
    target->OnMouseUp(b, shift, p.x - o.x, p.y - o.y);
  }
}

void Form::update_cursor(const Control* under) {
  const Cursor c = under ? under->cursor() : Cursor::Arrow;
  if (c == cursor_) return;
  cursor_ = c;
  app_.platform().set_cursor(handle_, c);
}

void Form::mouse_move(Point p, unsigned shift) {
  p = unscaled(p);
  // A captured control receives moves even outside itself, with negative or larger coordinates.
  Control* target = capture_;
  if (!target) {
    // While a button holds the mouse, the shape stays as it was at the press.
    target = control_at(p);
    update_cursor(target);
  }
  if (target && target->OnMouseMove) {
    const Point o = target->origin();
    target->OnMouseMove(shift, p.x - o.x, p.y - o.y);
  }
}

void Form::mouse_wheel(int delta) {
  // Whole steps of kWheelDelta fire one handler each and the remainder is kept: two half steps up
  // make one OnMouseWheelUp.
  wheel_accumulator_ += delta;
  while (std::abs(wheel_accumulator_) >= kWheelDelta) {
    if (wheel_accumulator_ < 0) {
      wheel_accumulator_ += kWheelDelta;
      if (OnMouseWheelDown) OnMouseWheelDown();
    } else {
      wheel_accumulator_ -= kWheelDelta;
      if (OnMouseWheelUp) OnMouseWheelUp();
    }
  }
}

void Form::moved(Point top_left) {
  // Records a position the platform reports, without sending it back as set_position would.
  left_ = top_left.x;
  top_ = top_left.y;
}

}  // namespace bk
