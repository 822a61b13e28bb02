// Screen pixels: the points of one instant read with one round trip.
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

namespace {

// Points of one drawable whose bounding rectangle has at most this many
// pixels are read as that rectangle; farther apart, each on its own (the
// requests still sent together). On Xvfb a 128 x 128 rectangle (64 KB) costs
// about one pixel's round trip and less than three requests; beyond it the
// cost grows with the bytes (bench/x11_bare_bench.cpp).
constexpr long kRectPixels = 128 * 128;

Bool is_form_expose(Display*, XEvent* ev, XPointer state) {
  return ev->type == Expose &&
         reinterpret_cast<X11State*>(state)->form(ev->xexpose.window) != nullptr;
}

// Waits out the moment after a colour-key change, repainting our own windows
// that it uncovered; other programs repaint theirs meanwhile.
void settle(X11State& s) {
  for (;;) {
    XSync(s.dpy, False);
    XEvent ev;
    while (XCheckIfEvent(s.dpy, &ev, &is_form_expose, reinterpret_cast<XPointer>(&s))) {
      x11::Form* f = s.form(ev.xexpose.window);
      if (f != nullptr && f->shown_once) x11_put_frame(s, *f);
    }
    const std::int64_t left = s.settle_until - x11::monotonic_ms();
    if (left <= 0) return;
    pollfd fd{ConnectionNumber(s.dpy), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<std::int64_t>(left, 10)));
  }
}

// The layout of a ZPixmap image of one depth, as the server sends it.
struct ImageLayout {
  int bits_per_pixel = 0;
  int scanline_pad = 32;
};

ImageLayout layout_of(xcb_connection_t* c, std::uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == depth) return {it.data->bits_per_pixel, it.data->scanline_pad};
  }
  return {};
}

// The pixel value at (x, y) of an image `width` pixels wide.
std::optional<unsigned long> pixel_at(xcb_connection_t* c, const xcb_get_image_reply_t& reply,
                                      int width, int x, int y) {
  const ImageLayout layout = layout_of(c, reply.depth);
  const int bpp = layout.bits_per_pixel;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  const int pad = std::max(8, layout.scanline_pad);
  const std::size_t stride = static_cast<std::size_t>((width * bpp + pad - 1) / pad * pad / 8);
  const std::size_t at =
      stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x * bpp / 8);
  const std::size_t bytes = static_cast<std::size_t>(bpp / 8);
  const int length = xcb_get_image_data_length(&reply);
  if (length < 0 || at + bytes > static_cast<std::size_t>(length)) return std::nullopt;
  const std::uint8_t* data = xcb_get_image_data(&reply) + at;
  const bool msb_first = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  unsigned long value = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    const unsigned long byte = data[msb_first ? i : bytes - 1 - i];
    value = (value << 8) | byte;
  }
  return value;
}

// One point to read, and what came of it.
struct Job {
  x11::ReadSpot spot;
  std::size_t out = 0;  // slot in the caller's array
  int error = 0;        // the server's error code; 0: read (or not asked)
};

// Reads every job's spot: all requests first, then all replies, so the
// points cost one round trip together.
void read_jobs(X11State& s, std::vector<Job*>& jobs, std::span<Color> out) {
  struct Request {
    Window drawable;
    Rect rect;
    std::vector<Job*> jobs;
    xcb_get_image_cookie_t cookie{};
  };
  std::vector<Request> requests;
  std::vector<bool> grouped(jobs.size(), false);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (grouped[i]) continue;
    const Window d = jobs[i]->spot.drawable;
    std::vector<Job*> same;
    Rect box{jobs[i]->spot.at.x, jobs[i]->spot.at.y, jobs[i]->spot.at.x + 1,
             jobs[i]->spot.at.y + 1};
    for (std::size_t k = i; k < jobs.size(); ++k) {
      if (grouped[k] || jobs[k]->spot.drawable != d) continue;
      grouped[k] = true;
      same.push_back(jobs[k]);
      const Point p = jobs[k]->spot.at;
      box = Rect{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
                 std::max(box.bottom, p.y + 1)};
    }
    if (same.size() > 1 && static_cast<long>(box.width()) * box.height() <= kRectPixels) {
      requests.push_back({d, box, std::move(same)});
    } else {
      for (Job* j : same) {
        const Point p = j->spot.at;
        requests.push_back({d, Rect{p.x, p.y, p.x + 1, p.y + 1}, {j}});
      }
    }
  }
  for (Request& r : requests) {
    r.cookie =
        xcb_get_image(s.xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(r.drawable),
                      static_cast<std::int16_t>(r.rect.left), static_cast<std::int16_t>(r.rect.top),
                      static_cast<std::uint16_t>(r.rect.width()),
                      static_cast<std::uint16_t>(r.rect.height()), ~0u);
  }
  for (Request& r : requests) {
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(s.xcb, r.cookie, &error), &std::free);
    for (Job* j : r.jobs) {
      j->error = error != nullptr ? error->error_code : reply ? 0 : BadImplementation;
      if (j->error != 0) continue;
      const std::optional<unsigned long> pixel = pixel_at(
          s.xcb, *reply, r.rect.width(), j->spot.at.x - r.rect.left, j->spot.at.y - r.rect.top);
      if (pixel) out[j->out] = s.format.color(*pixel);
    }
    std::free(error);
  }
  // Replies were read through XCB, where events may have come in too: the
  // loop must look there before it sleeps.
  if (!requests.empty()) s.read_request = 0;
}

}  // namespace

void X11Platform::read_pixels(std::span<const Point> points, std::span<Color> out) {
  X11State& s = *s_;
  const std::size_t n = std::min(points.size(), out.size());
  std::vector<Job> jobs;
  jobs.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = CLR_INVALID;
    const Point p = points[i];
    if (p.x < 0 || p.y < 0 || p.x >= s.root_width || p.y >= s.root_height) continue;
    jobs.push_back(Job{{s.root, p}, i});
  }
  if (jobs.empty()) return;

  if (!s.window_reads.on) {
    if (s.settle_until != 0 && std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
          return s.settle_area.contains(j.spot.at);
        })) {
      if (x11::monotonic_ms() < s.settle_until) settle(s);
      s.settle_until = 0;
    }
    std::vector<Job*> all;
    for (Job& j : jobs) all.push_back(&j);
    read_jobs(s, all, out);
    // The root is refused (rootless XWayland): read the windows from now on.
    const bool refused =
        std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.error == BadMatch; });
    if (!refused) return;
    x11_window_reads_on(s);
  }

  // Each point from the window under it; a failed read (the window moved,
  // went or was covered) looks the windows up once more and tries again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<Job*> pending;
    for (Job& j : jobs) {
      if (attempt > 0 && j.error == 0) continue;
      out[j.out] = CLR_INVALID;
      j.error = 0;
      std::optional<x11::ReadSpot> spot = x11_read_spot(s, Point{points[j.out].x, points[j.out].y});
      if (!spot) continue;
      j.spot = *spot;
      pending.push_back(&j);
    }
    if (pending.empty()) return;
    read_jobs(s, pending, out);
    if (std::none_of(pending.begin(), pending.end(), [](const Job* j) { return j->error != 0; }))
      return;
    x11_forget_read_spots(s);
  }
}

Cause X11Platform::unreadable_screen_cause() {
  return s_->window_reads.on ? Cause::NativeWaylandScreen : Cause::Unknown;
}

}  // namespace bk
