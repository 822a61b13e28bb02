// One program's windows, timers and pictures on one platform, and the
// error handling around every handler.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/timer.h"
#include "platform/platform.h"
#include "resources/resources.h"

namespace bk {

class Form;

class Application {
 public:
  explicit Application(Platform& platform);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Platform& platform() const { return platform_; }
  TimerQueue& timers() { return timers_; }
  Resources& resources() { return resources_; }
  std::int64_t now() const { return timers_.now(); }

  // The pictures with words and our own messages in this language; chosen
  // once, at start, before the first picture is drawn.
  void set_language(Language language) { resources_.set_language(language); }
  Language language() const { return resources_.language(); }

  // The executable's file name up to its first full stop: the error box title.
  std::string title() const;

  // Runs a handler; an error escaping it is shown in the error box and the
  // program goes on. Stale window pictures are presented afterwards.
  void run_handler(const std::function<void()>& handler);
  // The error box for one error text, in the chosen language when it is one
  // of ours, with the full stop rule applied.
  void show_error(const std::string& text);

  // Ends the loop.
  void terminate() { terminated_ = true; }
  bool terminated() const { return terminated_; }

  // Time and input from the platform.
  void advance_to(std::int64_t now_ms);
  std::optional<std::int64_t> next_deadline() const { return timers_.next_deadline(); }
  Form* form_of(WindowId w) const;
  // Presents every form whose picture is stale.
  void flush();

  void add_form(Form& f) { forms_.push_back(&f); }
  void remove_form(Form& f);

 private:
  Platform& platform_;
  TimerQueue timers_;
  Resources resources_;
  std::vector<Form*> forms_;
  bool terminated_ = false;
  int handler_depth_ = 0;
};

// The error box text: a full stop is appended when the last character sorts after ".".
std::string error_box_text(const std::string& message);

}  // namespace bk
