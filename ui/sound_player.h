// A sound player bound to one wave file, opened once and played on demand.
#pragma once

#include <memory>
#include <string>

#include "controls/control.h"

namespace bk {

class SoundPlayer : public Control {
 public:
  SoundPlayer(Form& form, Control* parent, std::string name, int left, int top, int width,
              int height);
  ~SoundPlayer() override;

  std::string FileName;

  // Closes an open device, then opens FileName (looked up in the current
  // folder, then beside the executable). Raises the device's error text.
  void Open();
  // Starts the cue and returns at once; rewinds only a cue that has played
  // to its end. Silent when the player is not open.
  void Play();
  void Close();
  bool is_open() const { return device_ != nullptr; }

 private:
  std::unique_ptr<SoundDevice> device_;
};

}  // namespace bk
