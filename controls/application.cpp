#include "controls/application.h"

#include <algorithm>
#include <exception>

#include "controls/form.h"
#include "resources/our_texts.h"

namespace bk {

std::string error_box_text(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

// The timers' clock is the platform's from the start, never its origin; the
// loop's first report then starts it (see TimerQueue::advance_to).
Application::Application(Platform& platform)
    : platform_(platform), timers_(platform.monotonic_ms()) {}

std::string Application::title() const {
  std::string path = platform_.executable_path();
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos) path.erase(0, slash + 1);
  const auto dot = path.find('.');
  if (dot != std::string::npos) path.erase(dot);
  return path;
}

void Application::show_error(const std::string& text) {
  platform_.error_box(title(), error_box_text(our_text(text, language())));
}

void Application::run_handler(const std::function<void()>& handler) {
  ++handler_depth_;
  try {
    handler();
  } catch (const std::exception& e) {
    flush();
    show_error(e.what());
  }
  --handler_depth_;
  if (handler_depth_ == 0) flush();
}

void Application::advance_to(std::int64_t now_ms) {
  timers_.advance_to(now_ms, [this](Timer& t) {
    if (t.OnTimer) run_handler(t.OnTimer);
  });
  // Also while an error box or a window drag holds an outer handler open.
  flush();
}

Form* Application::form_of(WindowId w) const {
  for (Form* f : forms_) {
    if (f->handle() == w) return f;
  }
  return nullptr;
}

void Application::flush() {
  for (Form* f : forms_) {
    if (f->dirty() && f->visible()) f->repaint();
  }
}

void Application::remove_form(Form& f) {
  std::erase(forms_, &f);
}

}  // namespace bk
