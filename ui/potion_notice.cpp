#include "ui/potion_notice.h"

namespace bk {
namespace {

constexpr const char* kArt[] = {"notice_empty_cp", "notice_empty_hp", "notice_empty_mp"};
constexpr int kWidth = 236;
constexpr int kHeight = 60;
// The saved/loaded notice's height, and a gap.
constexpr int kStep = 64;

WindowDesc notice_desc(Platform& platform) {
  WindowDesc d;
  d.class_name = "BarkeepNotice";
  d.caption = "Barkeep";
  d.width = kWidth;
  d.height = kHeight;
  centre_in(d, platform.desktop_rect());
  d.topmost = true;
  d.alpha = 215;
  d.no_activate = true;
  d.owner = platform.app_window();
  return d;
}

}  // namespace

PotionNotice::PotionNotice(Application& app, std::size_t channel)
    : Form(app, notice_desc(app.platform()), rgb(240, 240, 240)),
      Image1(add_picture("Image1", 0, 0, kArt[channel])) {
  // Placed at the size it shows at on this screen.
  const Rect desktop = app.platform().desktop_rect();
  centre_in(desktop);
  set_position(left(), top() + static_cast<int>(channel + 1) * kStep * client_height() / kHeight);
  Image1.OnClick = [this] { hide(); };
}

}  // namespace bk
