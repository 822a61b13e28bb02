/*
 * Sets up each test's copy of the program on the simulated desktop, in a folder that belongs to
 * that Harness and holds an executable path, optional silent cue files under res/ and an optional
 * config.ini. The constructor writes all of these before attaching the app and starting it,
 * because start-up opens the sounds and reads the config. Click and hover scale a control's
 * form-relative box into screen coordinates. Presses and press_count read back the desktop's
 * recorded key events. Both destructors delete their folder and ignore any errors.
 */
#include "support/harness.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace bk::test {

std::filesystem::path fresh_dir() {
  // The process id keeps concurrent test processes apart, and the atomic counter keeps Harnesses
  // apart within one process.
  static std::atomic<int> counter{0};
  auto d = std::filesystem::temp_directory_path() /
           ("barkeep-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears anything left by an earlier run that had the same process id.
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

namespace {

// Both helpers write little-endian, low byte first, as the RIFF header expects.
void put32(std::ofstream& f, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void write_wave(const std::filesystem::path& path, int length_ms) {
  constexpr std::uint32_t kRate = 8000;
  // With 8000 Hz, mono and 8 bits there is one byte per sample, so 150 ms gives 1200 data bytes
  // and a RIFF size of 1236.
  const auto samples =
      static_cast<std::uint32_t>(kRate * static_cast<std::uint32_t>(length_ms) / 1000);
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  put32(f, 36 + samples);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kRate);
  put32(f, kRate);  // bytes per second
  put16(f, 1);
  put16(f, 8);
  f.write("data", 4);
  put32(f, samples);
  // 0x80 is the midpoint of unsigned 8-bit PCM, so the file is silence.
  for (std::uint32_t i = 0; i < samples; ++i) f.put(static_cast<char>(0x80));
}

Harness::Harness(Options options) : dir(fresh_dir()) {
  desk.set_executable_path((dir / "Barkeep.exe").string());
  desk.set_dpi(options.dpi);
  if (options.sounds) {
    std::filesystem::create_directories(dir / "res");
    write_wave(dir / "res" / "tab.wav", 150);
    write_wave(dir / "res" / "mouseclick.wav", 80);
  }
  if (!options.config.empty()) {
    std::ofstream(dir / "config.ini", std::ios::binary) << options.config;
  }
  first.attach(app);
  if (options.start) start();
}

Harness::~Harness() {
  std::error_code ec;
  // Adds the owner's permissions back first, so removal still works if they were taken away.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir, ec);
}

void Harness::start() {
  app.start();
}

std::string Harness::read_config() const {
  std::ifstream f(config_path(), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Point Harness::centre_of(const Control& c) const {
  const Form& f = c.form();
  const Point o = c.origin();
  const int s = f.scale();
  // Doubling the origin before adding the size rounds only once: origin x 10, width 21 and scale 2
  // give (20 + 21) * 2 / 2 = 41 past the form's left.
  return {f.left() + (o.x * 2 + c.width()) * s / 2, f.top() + (o.y * 2 + c.height()) * s / 2};
}

void Harness::click(const Control& c, MouseButton b) {
  const Point at = centre_of(c);
  desk.click(at.x, at.y, b);
}

void Harness::hover(const Control& c) {
  const Point at = centre_of(c);
  desk.mouse_move(at.x, at.y);
}

std::string Harness::presses(unsigned vk) const {
  std::string out;
  for (const auto& e : desk.key_events()) {
    // The key's presses and releases appear as one letter each, so a full press reads "du".
    if (e.vk == vk) out += e.up ? 'u' : 'd';
  }
  return out;
}

int Harness::press_count(unsigned vk) const {
  int n = 0;
  // Counts key-downs only, so one press with its release counts as 1.
  for (const auto& e : desk.key_events()) n += (e.vk == vk && !e.up) ? 1 : 0;
  return n;
}

}  // namespace bk::test
