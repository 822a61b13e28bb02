#include "monitor/potion_keys.h"

namespace bk {

PotionKeys::PotionKeys(Application& app)
    : app_(app),
      releases_{{{app.timers(), "cp_release", 0, false},
                 {app.timers(), "hp_release", 0, false},
                 {app.timers(), "mp_release", 0, false}}} {
  for (std::size_t i = 0; i < kChannels; ++i) {
    releases_[i].OnTimer = [this, i] { release(i); };
  }
}

PotionKeys::~PotionKeys() {
  for (std::size_t i = 0; i < kChannels; ++i) release(i);
}

void PotionKeys::press(std::size_t channel, unsigned vk) {
  release(channel);
  Platform& platform = app_.platform();
  platform.key_event(vk, false);
  if (hold_ms_ <= 0) {
    platform.key_event(vk, true);
    return;
  }
  held_[channel] = vk;
  Timer& t = releases_[channel];
  t.set_interval(hold_ms_);
  t.set_enabled(true);
}

void PotionKeys::release(std::size_t channel) {
  releases_[channel].set_enabled(false);
  if (held_[channel] == 0) return;
  const unsigned vk = held_[channel];
  held_[channel] = 0;
  app_.platform().key_event(vk, true);
}

}  // namespace bk
