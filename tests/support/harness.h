// Barkeep on the simulated desktop, started in a folder of its own.
#pragma once

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/program.h"
#include "platform/sim/sim_process.h"

namespace bk::test {

struct Options {
  bool sounds = true;  // res/tab.wav and res/mouseclick.wav beside the executable
  std::string config;  // config.ini content; none when empty
  bool start = true;   // run the start-up sequence
  int dpi = kBaseDpi;  // of the simulated screen

  static Options without_sounds() {
    Options o;
    o.sounds = false;
    return o;
  }
  static Options with_config(std::string text) {
    Options o;
    o.config = std::move(text);
    return o;
  }
};

// A new empty folder under the system's temp folder, unique in the process.
std::filesystem::path fresh_dir();

// A fresh folder that is removed with everything in it at the end of the scope.
struct TempFolder {
  std::filesystem::path path = fresh_dir();
  TempFolder() = default;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
};

// Writes a silent PCM wave file of the given length.
void write_wave(const std::filesystem::path& path, int length_ms);

class Harness {
 public:
  explicit Harness(Options options = {});
  ~Harness();

  void start();

  SimDesktop desk;
  SimProcess first{desk};  // the program's Platform: program 0 on the desktop
  std::filesystem::path dir;
  App app{first};
  Program& p = app.program();

  TForm4& panel() { return *p.Form4; }
  std::string config_path() const { return (dir / "config.ini").string(); }
  std::string read_config() const;

  // Clicks a control of a form at its centre (screen coordinates, whatever
  // the form's scale).
  void click(const Control& c, MouseButton b = MouseButton::Left);
  Point centre_of(const Control& c) const;
  // Moves the pointer over a control.
  void hover(const Control& c);
  // Waits for the start-up logo to go.
  void skip_logo() { desk.advance(8600); }
  // Key events of one key, as "d"/"u" letters in order.
  std::string presses(unsigned vk) const;
  int press_count(unsigned vk) const;
};

}  // namespace bk::test
