// Wave cues through ALSA's "default" device, which PipeWire, PulseAudio and
// plain ALSA (dmix) systems all route. A cue is decoded when its file is
// opened, at start-up, and its device opened right after, once; the device's
// buffer holds the whole cue, so playing is one write that never waits.
// Position and length follow the clock, so a machine without a sound device
// behaves the same, silently.
#include <alsa/asoundlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/wave.h"
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {

namespace x11 {

class Cue;

// The cues of one platform, served by the loop between events.
struct Audio {
  std::vector<Cue*> cues;
};

namespace {

constexpr int kMaxBufferSeconds = 2;

// ALSA reports every failed open on stderr; a machine without sound is normal.
void quiet(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* open_pcm(const Wave& w) {
  snd_lib_error_set_handler(&quiet);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_hw_params_malloc(&hw);
  snd_pcm_sw_params_malloc(&sw);
  // Room for a whole cue; a long file (a player's own) gets two seconds and
  // the rest is written as the device plays.
  snd_pcm_uframes_t buffer = std::clamp<snd_pcm_uframes_t>(
      w.frames(), 64, static_cast<snd_pcm_uframes_t>(w.rate) * kMaxBufferSeconds);
  snd_pcm_uframes_t boundary = 0;
  const bool ok = hw != nullptr && sw != nullptr && snd_pcm_hw_params_any(pcm, hw) >= 0 &&
                  snd_pcm_hw_params_set_rate_resample(pcm, hw, 1) >= 0 &&
                  snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
                  snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16) >= 0 &&
                  snd_pcm_hw_params_set_channels(pcm, hw, static_cast<unsigned>(w.channels)) >= 0 &&
                  snd_pcm_hw_params_set_rate(pcm, hw, static_cast<unsigned>(w.rate), 0) >= 0 &&
                  snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer) >= 0 &&
                  snd_pcm_hw_params(pcm, hw) >= 0 && snd_pcm_sw_params_current(pcm, sw) >= 0 &&
                  snd_pcm_sw_params_get_boundary(sw, &boundary) >= 0 &&
                  // Started by hand once the cue is written, never by the write itself.
                  snd_pcm_sw_params_set_start_threshold(pcm, sw, boundary) >= 0 &&
                  snd_pcm_sw_params(pcm, sw) >= 0;
  snd_pcm_sw_params_free(sw);
  snd_pcm_hw_params_free(hw);
  if (!ok) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

}  // namespace

class Cue : public SoundDevice {
 public:
  Cue(std::shared_ptr<Audio> audio, Wave wave)
      : audio_(std::move(audio)), wave_(std::move(wave)), length_(wave_.length_ms()) {
    audio_->cues.push_back(this);
  }
  ~Cue() override {
    std::erase(audio_->cues, this);
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
  }
  Cue(const Cue&) = delete;
  Cue& operator=(const Cue&) = delete;

  int length_ms() override { return length_; }

  int position_ms() override {
    if (started_ms_ < 0) return position_;
    const std::int64_t pos = position_ + (monotonic_ms() - started_ms_);
    if (pos >= length_) {
      started_ms_ = -1;
      position_ = length_;
    }
    return static_cast<int>(std::min<std::int64_t>(pos, length_));
  }

  void seek_to_start() override {
    stop();
    started_ms_ = -1;
    position_ = 0;
  }

  int play() override {
    const int pos = position_ms();
    if (started_ms_ >= 0 || pos >= length_) return 0;  // sounding, or at its end
    position_ = pos;
    started_ms_ = monotonic_ms();
    open_device();  // only if no loop pass came since the file was opened
    if (pcm_ != nullptr) {
      stop();
      snd_pcm_prepare(pcm_);
      next_frame_ = static_cast<std::size_t>(std::int64_t{pos} * wave_.rate / 1000);
      write();
    }
    return 0;
  }

  // Between events: opens the device of a newly opened file, writes the
  // next part of a long cue when it is due, and stops a device whose cue has
  // played out. Returns when the cue next wants to write, if it does.
  std::optional<std::int64_t> service() {
    open_device();
    if (waiting()) {
      if (monotonic_ms() >= next_write_ms_) write();
      if (waiting()) return next_write_ms_;
    } else if (active_) {
      const snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
      if (snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING || room < 0 ||
          static_cast<snd_pcm_uframes_t>(room) >= buffer_) {
        stop();
      }
    }
    return std::nullopt;
  }

 private:
  bool waiting() const { return pcm_ != nullptr && active_ && next_frame_ < wave_.frames(); }

  // Once, in the loop's first pass after the file was opened: start-up (and
  // the panel's first picture) does not wait for the audio system, nor does
  // the first cue. An idle device is stopped: a sound server can let the
  // hardware sleep.
  void open_device() {
    if (device_tried_) return;
    device_tried_ = true;
    if (wave_.frames() == 0) return;
    pcm_ = open_pcm(wave_);
    if (pcm_ == nullptr) return;
    snd_pcm_uframes_t period = 0;
    snd_pcm_get_params(pcm_, &buffer_, &period);
    snd_pcm_drop(pcm_);
  }

  void stop() {
    if (pcm_ == nullptr || !active_) return;
    snd_pcm_drop(pcm_);
    active_ = false;
  }

  // Writes as much of the rest of the cue as fits, never waiting.
  void write() {
    active_ = true;
    bool recovered = false;
    while (next_frame_ < wave_.frames()) {
      const auto channels = static_cast<std::size_t>(wave_.channels);
      const snd_pcm_sframes_t n = snd_pcm_writei(
          pcm_, wave_.samples.data() + next_frame_ * channels, wave_.frames() - next_frame_);
      if (n > 0) {
        next_frame_ += static_cast<std::size_t>(n);
      } else if (n == 0 || n == -EAGAIN) {
        break;  // full: the rest later
      } else if (recovered || snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) {
        // The device is gone (its sound server quit): silent from now on.
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
        active_ = false;
        return;
      } else {
        recovered = true;  // an underrun while the rest waited, or a suspend
      }
    }
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
    // The rest of a long cue when half the buffer has played: by the clock,
    // as devices differ in how they tell of room.
    next_write_ms_ =
        monotonic_ms() + static_cast<std::int64_t>(buffer_) * 1000 / (2 * wave_.rate) + 1;
  }

  std::shared_ptr<Audio> audio_;
  Wave wave_;
  int length_;
  int position_ = 0;
  std::int64_t started_ms_ = -1;  // playing since, or -1 when stopped
  bool device_tried_ = false;
  snd_pcm_t* pcm_ = nullptr;        // null: no device, silent
  snd_pcm_uframes_t buffer_ = 0;    // the device's buffer, in frames
  std::size_t next_frame_ = 0;      // the first frame not yet written
  bool active_ = false;             // playing, or played and not yet stopped
  std::int64_t next_write_ms_ = 0;  // when a long cue's rest is written next
};

}  // namespace x11

std::optional<std::int64_t> x11_audio_service(X11State& s) {
  std::optional<std::int64_t> due;
  if (!s.audio) return due;
  for (x11::Cue* c : s.audio->cues) {
    if (const auto next = c->service(); next && (!due || *next < *due)) due = next;
  }
  return due;
}

std::unique_ptr<SoundDevice> X11Platform::open_sound(const std::string& path, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "The specified file could not be found.";
    return nullptr;
  }
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(f)),
                                       std::istreambuf_iterator<char>());
  std::optional<Wave> wave = decode_wave(file);
  if (!wave) {
    error = "The file is not a valid wave file.";
    return nullptr;
  }
  if (!s_->audio) s_->audio = std::make_shared<x11::Audio>();
  return std::make_unique<x11::Cue>(s_->audio, std::move(*wave));
}

}  // namespace bk
