// Wave cues through MCI. On a machine without any wave output device a
// valid file opens as a silent device that keeps time like a real one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/utf16.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_platform.h"

// Needs <windows.h> first.
#include <mmsystem.h>

namespace bk {
namespace win32 {
namespace {

class MciSound : public SoundDevice {
 public:
  MciSound(MCIDEVICEID id, HWND notify) : id_(id), notify_(notify) {}
  ~MciSound() override {
    MCI_GENERIC_PARMS p{};
    mciSendCommandW(id_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p));
  }
  MciSound(const MciSound&) = delete;
  MciSound& operator=(const MciSound&) = delete;

  int length_ms() override { return status(MCI_STATUS_LENGTH); }
  int position_ms() override { return status(MCI_STATUS_POSITION); }
  void seek_to_start() override {
    MCI_SEEK_PARMS p{};
    mciSendCommandW(id_, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&p));
  }
  int play() override {
    MCI_PLAY_PARMS p{};
    p.dwCallback = reinterpret_cast<DWORD_PTR>(notify_);
    return static_cast<int>(
        mciSendCommandW(id_, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&p)));
  }

 private:
  int status(DWORD item) {
    MCI_STATUS_PARMS p{};
    p.dwItem = item;
    if (mciSendCommandW(id_, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM,
                        reinterpret_cast<DWORD_PTR>(&p)) != 0) {
      return 0;
    }
    return static_cast<int>(p.dwReturn);
  }

  MCIDEVICEID id_;
  HWND notify_;
};

// Plays nothing, but reports position and length as a playing cue would.
class SilentSound : public SoundDevice {
 public:
  SilentSound(const State& s, int length) : state_(s), length_(length) {}
  int length_ms() override { return length_; }
  int position_ms() override {
    if (!playing_) return position_;
    const std::int64_t at = position_ + (state_.now_ms() - started_);
    return static_cast<int>(std::min<std::int64_t>(at, length_));
  }
  void seek_to_start() override {
    playing_ = false;
    position_ = 0;
  }
  int play() override {
    position_ = position_ms();
    started_ = state_.now_ms();
    playing_ = true;
    return 0;
  }

 private:
  const State& state_;
  int length_;
  int position_ = 0;
  bool playing_ = false;
  std::int64_t started_ = 0;
};

std::uint32_t le32(const std::vector<char>& d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

// Length in ms of a RIFF WAVE file, or -1 when it is not one.
int wave_length_ms(const std::string& path) {
  std::ifstream in(path_of_utf8(path), std::ios::binary);
  if (!in) return -1;
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    return -1;
  }
  std::uint32_t bytes_per_second = 0;
  std::int64_t data_size = -1;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t size = le32(d, at + 4);
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16 && at + 16 <= d.size()) {
      bytes_per_second = le32(d, at + 16);
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      data_size = std::min<std::int64_t>(size, static_cast<std::int64_t>(d.size() - at - 8));
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (bytes_per_second == 0 || data_size < 0) return -1;
  return static_cast<int>(data_size * 1000 / bytes_per_second);
}

std::string error_text(MCIERROR code) {
  wchar_t buf[4096] = {};
  if (!mciGetErrorStringW(code, buf, static_cast<UINT>(std::size(buf))) || buf[0] == L'\0') {
    return "Unknown error code";
  }
  return utf8_of(std::wstring_view(buf));
}

}  // namespace
}  // namespace win32

std::unique_ptr<SoundDevice> Win32Platform::open_sound(const std::string& path,
                                                       std::string& error) {
  win32::State& s = *s_;
  // The name as given: a relative one is found from the current folder.
  const std::wstring element = wide_of(path);
  MCI_OPEN_PARMSW p{};
  p.dwCallback = reinterpret_cast<DWORD_PTR>(s.service);
  p.lpstrElementName = element.c_str();
  const MCIERROR code =
      mciSendCommandW(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&p));
  if (code == 0) return std::make_unique<win32::MciSound>(p.wDeviceID, s.service);
  // No output device at all (a headless machine): a good file still opens,
  // silently, so the program does not greet every start with a box.
  if (waveOutGetNumDevs() == 0) {
    const int length = win32::wave_length_ms(path);
    if (length >= 0) return std::make_unique<win32::SilentSound>(s, length);
  }
  error = win32::error_text(code);
  return nullptr;
}

}  // namespace bk
