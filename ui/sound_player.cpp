#include "ui/sound_player.h"

#include <filesystem>

#include "controls/application.h"
#include "controls/error.h"
#include "controls/form.h"
#include "platform/paths.h"

namespace bk {
namespace {

// Relative names are found in the current folder first, then beside the
// executable, so a shortcut started elsewhere keeps its sounds, then in the
// installed data folder.
std::string locate(const std::string& name, const std::string& exe_path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = path_of_utf8(name);
  if (p.is_absolute() || fs::exists(p, ec)) return name;
  const fs::path beside = path_of_utf8(exe_path).parent_path() / p;
  if (fs::exists(beside, ec)) return utf8_of_path(beside);
#ifdef BARKEEP_DATA_DIR
  const fs::path installed = fs::path(BARKEEP_DATA_DIR) / p;
  if (fs::exists(installed, ec)) return utf8_of_path(installed);
#endif
  return name;
}

}  // namespace

SoundPlayer::SoundPlayer(Form& form, Control* parent, std::string name, int left, int top,
                         int width, int height)
    : Control(form, parent, std::move(name), left, top, width, height, true, true) {}

SoundPlayer::~SoundPlayer() {
  Close();
}

void SoundPlayer::Close() {
  device_.reset();
}

void SoundPlayer::Open() {
  Close();
  Platform& platform = form().app().platform();
  std::string error;
  const std::string file = locate(FileName, platform.executable_path());
  device_ = platform.open_sound(file, error);
  if (!device_) {
    // The file that failed, as it was looked for, so a missing cue can be found.
    throw Error(file + ": " + (error.empty() ? "Unknown error code" : error));
  }
}

void SoundPlayer::Play() {
  // A player whose file could not be opened was reported then; its cues are
  // silent and never stop the action that asked for them.
  if (!device_) return;
  if (device_->position_ms() == device_->length_ms()) device_->seek_to_start();
  device_->play();
}

}  // namespace bk
