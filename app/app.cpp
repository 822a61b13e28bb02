/*
 * Routes the platform loop's time and window events into the Program it owns. Mouse input only
 * reaches a form that still exists and is visible. Most events run inside
 * Application::run_handler, but moves, repaints and DPI changes go straight to the form. Events
 * for parts that Program has not made yet are dropped: the main panel, help window, monitor and
 * hotkeys.
 */
#include "app/app.h"

#include "app/program.h"

namespace bk {

// Only the Program is built here; no window exists until start().
App::App(Platform& platform) : program_(std::make_unique<Program>(platform)) {}

App::~App() = default;

void App::start() {
  program_->start();
}

void App::on_time(std::int64_t now_ms) {
  // The loop reports the current time and the application's timers catch up to it; next_deadline
  // gives the loop the next moment it must report.
  program_->app.advance_to(now_ms);
}

std::optional<std::int64_t> App::next_deadline() const {
  return program_->app.next_deadline();
}

bool App::running() const {
  // False as soon as the application terminates, which start() does at once when another copy
  // holds the single instance.
  return !program_->app.terminated();
}

namespace {

// Input for a form that is gone or hidden is dropped.
template <class F>
void to_form(Application& app, WindowId w, F&& f) {
  Form* form = app.form_of(w);
  // form_of gives null for a window that has no form.
  if (!form || !form->visible()) return;
  app.run_handler([&] { f(*form); });
}

}  // namespace

void App::on_mouse_down(WindowId w, MouseButton b, Point client, unsigned shift) {
  to_form(program_->app, w, [&](Form& f) { f.mouse_down(b, client, shift); });
}

void App::on_mouse_up(WindowId w, MouseButton b, Point client, unsigned shift) {
  to_form(program_->app, w, [&](Form& f) { f.mouse_up(b, client, shift); });
}

void App::on_mouse_move(WindowId w, Point client, unsigned shift) {
  to_form(program_->app, w, [&](Form& f) { f.mouse_move(client, shift); });
}

void App::on_mouse_wheel(WindowId w, int delta, Point, unsigned) {
  to_form(program_->app, w, [&](Form& f) { f.mouse_wheel(delta); });
}

// Unlike mouse input, a close request also reaches a hidden form.
void App::on_close_request(WindowId w) {
  Form* form = program_->app.form_of(w);
  if (form) program_->app.run_handler([form] { form->close(); });
}

void App::on_moved(WindowId w, Point top_left) {
  // Called directly rather than through run_handler, as on_expose is.
  if (Form* f = program_->app.form_of(w)) f->moved(top_left);
}

void App::on_expose(WindowId w) {
  if (Form* f = program_->app.form_of(w); f && f->visible()) f->repaint();
}

void App::on_dpi_changed(WindowId w, int dpi) {
  // Shown at once, also while a drag holds a handler open.
  if (Form* f = program_->app.form_of(w)) f->dpi_changed(dpi);
}

void App::on_hotkey(WindowId w, int id) {
  Program& p = *program_;
  // Only counts when reported on the main panel's window, and only after the panel and its hotkeys
  // exist.
  if (!p.Form4 || w != p.Form4->handle() || !p.global_keys) return;
  p.app.run_handler([&] { p.global_keys->dispatch(id); });
}

void App::on_tray(TrayEvent e) {
  Program& p = *program_;
  // Tray events before the panel exists are dropped.
  if (!p.Form4) return;
  p.app.run_handler([&] { p.Form4->CoolTrayIcon1.handle(e); });
}

void App::on_foreground(WindowId w) {
  Program& p = *program_;
  p.app.run_handler([&] { p.foreground_changed(w); });
}

void App::on_window_gone(WindowId w) {
  Program& p = *program_;
  // Ignored until create_main_panel has made the monitor.
  if (p.monitor) p.app.run_handler([&] { p.monitor->game().window_gone(w); });
}

void App::on_window_moved(WindowId w) {
  Program& p = *program_;
  if (p.monitor) p.app.run_handler([&] { p.monitor->game().window_moved(w); });
}

void App::on_second_instance() {
  Program& p = *program_;
  p.app.run_handler([&] { p.second_instance(); });
}

void App::on_key(WindowId w, unsigned vk, bool down) {
  Program& p = *program_;
  // Esc closes the help in front, when Esc is no toggle key.
  if (down && vk == kVkEscape && p.Form5 && w == p.Form5->handle()) {
    p.app.run_handler([&] { p.Form5->close(); });
  }
}

void App::on_restore() {
  Program& p = *program_;
  p.app.run_handler([&] { p.restore(); });
}

}  // namespace bk
