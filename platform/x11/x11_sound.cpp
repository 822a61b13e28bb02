// Wave cues through SDL2 audio. Position and length follow the clock, so a
// machine without a sound device behaves the same, only silently.
#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

namespace x11 {

// SDL's audio subsystem, started by the first cue. Where no device opens it
// is shut down again (its device-watching thread would poll for nothing)
// and cues stay silent.
struct Audio {
  enum class State { Untried, Ready, Unavailable } state = State::Untried;
  int devices = 0;

  Audio() = default;
  ~Audio() {
    if (state == State::Ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool start() {
    if (state == State::Untried) {
      // SIGINT and SIGTERM must keep ending the program.
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      state = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? State::Ready : State::Unavailable;
    }
    return state == State::Ready;
  }
  void no_device() {
    if (state == State::Ready && devices == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      state = State::Unavailable;
    }
  }
};

}  // namespace x11

namespace {

class WaveSound : public SoundDevice {
 public:
  WaveSound(std::shared_ptr<x11::Audio> audio, Uint8* data, Uint32 size,
            const SDL_AudioSpec& format)
      : audio_(std::move(audio)), data_(data), size_(size), format_(format) {
    frame_bytes_ = std::max(1, SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
    const std::uint64_t frames = size / static_cast<Uint32>(frame_bytes_);
    length_ =
        format.freq > 0 ? static_cast<int>(frames * 1000 / static_cast<unsigned>(format.freq)) : 0;
  }
  ~WaveSound() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      --audio_->devices;
    }
    SDL_FreeWAV(data_);
  }
  WaveSound(const WaveSound&) = delete;
  WaveSound& operator=(const WaveSound&) = delete;

  int length_ms() override { return length_; }

  int position_ms() override {
    if (started_ms_ < 0) return position_;
    const std::int64_t now = x11::monotonic_ms();
    const std::int64_t pos = position_ + (now - started_ms_);
    if (pos >= length_) {
      started_ms_ = -1;
      position_ = length_;
    }
    return static_cast<int>(std::min<std::int64_t>(pos, length_));
  }

  void seek_to_start() override {
    if (device_ != 0) {
      SDL_PauseAudioDevice(device_, 1);
      SDL_ClearQueuedAudio(device_);
    }
    started_ms_ = -1;
    position_ = 0;
  }

  int play() override {
    const int pos = position_ms();
    if (started_ms_ >= 0 || pos >= length_) return 0;  // sounding, or at its end
    position_ = pos;
    started_ms_ = x11::monotonic_ms();
    if (open_device()) {
      const std::uint64_t frame =
          static_cast<std::uint64_t>(pos) * static_cast<unsigned>(format_.freq) / 1000;
      const Uint32 offset =
          std::min<Uint32>(size_, static_cast<Uint32>(frame) * static_cast<Uint32>(frame_bytes_));
      SDL_ClearQueuedAudio(device_);
      SDL_QueueAudio(device_, data_ + offset, size_ - offset);
      SDL_PauseAudioDevice(device_, 0);
    }
    return 0;
  }

 private:
  bool open_device() {
    if (device_ != 0) return true;
    if (device_failed_ || !audio_->start()) return false;
    SDL_AudioSpec want = format_;
    want.callback = nullptr;
    want.userdata = nullptr;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      device_failed_ = true;
      audio_->no_device();
      return false;
    }
    ++audio_->devices;
    return true;
  }

  std::shared_ptr<x11::Audio> audio_;
  Uint8* data_;
  Uint32 size_;
  SDL_AudioSpec format_;
  int frame_bytes_ = 1;
  int length_ = 0;
  int position_ = 0;
  std::int64_t started_ms_ = -1;  // playing since, or -1 when stopped
  SDL_AudioDeviceID device_ = 0;
  bool device_failed_ = false;
};

}  // namespace

std::unique_ptr<SoundDevice> X11Platform::open_sound(const std::string& path, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "The specified file could not be found.";
    return nullptr;
  }
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 size = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &data, &size) == nullptr) {
    error = "The file is not a valid wave file.";
    return nullptr;
  }
  if (!s_->audio) s_->audio = std::make_shared<x11::Audio>();
  return std::make_unique<WaveSound>(s_->audio, data, size, format);
}

}  // namespace bk
