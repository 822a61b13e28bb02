#include "ui/potion_notice.h"

#include "ui/side_windows.h"

namespace bk {
namespace {

constexpr const char* kArt[] = {"notice_empty_cp", "notice_empty_hp", "notice_empty_mp"};
constexpr int kWidth = 236;
// Below the saved/loaded notice's place, with a gap.
constexpr int kStep = kNoticeHeight + 4;

}  // namespace

PotionNotice::PotionNotice(Application& app, std::size_t channel)
    : Form(app, notice_desc(app.platform(), "BarkeepNotice", "Barkeep", kWidth), rgb(240, 240, 240),
           Centred{app.platform().desktop_rect()}),
      Image1(add_picture("Image1", 0, 0, kArt[channel])) {
  // Below the middle by whole notices of the size it shows at.
  set_position(left(),
               top() + static_cast<int>(channel + 1) * kStep * client_height() / kNoticeHeight);
  Image1.OnClick = [this] { hide(); };
}

}  // namespace bk
