/*
 * Creates the program's windows and the parts that work on them in a fixed order, and tears them
 * down again. start() makes Form1 to Form3, then the panel with its monitor, settings, layout and
 * hotkeys, then the help and notice windows. Finally it wires the game watcher's change callback
 * and shows Form1. Event methods check their pointers because a second copy terminates before
 * anything is made.
 */
#include "app/program.h"

#include "app/random_caption.h"

namespace bk {

Program::Program(Platform& platform) : app(platform) {}

// The parts that hold references to forms go before the forms themselves, and each form goes in
// reverse creation order; app, declared first, is destroyed last.
Program::~Program() {
  global_keys.reset();
  layout.reset();
  profile.reset();
  monitoring.reset();
  monitor.reset();
  Form6.reset();
  Form5.reset();
  Form4.reset();
  Form3.reset();
  Form2.reset();
  Form1.reset();
}

void Program::start() {
  Platform& platform = app.platform();
  // Nothing is created, so every Form and part pointer stays null.
  if (!platform.claim_single_instance()) {
    app.terminate();
    return;
  }
  Form1 = std::make_unique<TForm1>(app);
  Form1->set_caption(random_caption(platform));
  Form2 = std::make_unique<TForm2>(app, Form1->handle());
  Form2->set_caption(random_caption(platform));
  Form3 = std::make_unique<TForm3>(app, Form1->handle());
  Form3->set_caption(random_caption(platform));
  create_main_panel();
  Form5 = std::make_unique<TForm5>(app, *Form4);
  Form5->set_caption(random_caption(platform));
  // Lets GlobalKeys::closes_help find the help window through the panel.
  Form4->info_window = Form5.get();
  Form6 = std::make_unique<TForm6>(app);
  layout->notice = Form6.get();
  monitor->game().set_foreground(platform.foreground_window());
  // Assigned only after create_main_panel, because the callback uses global_keys and Form4.
  monitor->game().OnChange = [this] {
    global_keys->follow_game();
    Form4->CoolTrayIcon1.set_game_lost(monitor->game().lost());
  };
  // The loop starts by showing the main form, still outside every screen.
  Form1->show();
  app.flush();
}

void Program::create_main_panel() {
  // Order matters: the monitor needs all four forms, and GlobalKeys needs the monitor's game, the
  // switch and the layout.
  Form4 = std::make_unique<TForm4>(app, *Form1);
  Form1->main_panel = Form4.get();
  monitor = std::make_unique<Monitor>(*Form1, *Form2, *Form3, *Form4);
  monitoring = std::make_unique<MonitoringSwitch>(*Form4);
  profile = std::make_unique<Profile>(app.platform());
  layout = std::make_unique<ProfileLayout>(*profile, *monitor, *Form4);
  global_keys = std::make_unique<GlobalKeys>(*Form4, monitor->game(), *monitoring, *layout);

  // The panel's creation handler. A sound file that cannot be opened is
  // reported on its own; the rest of the creation goes on.
  app.run_handler([this] {
    profile->open_settings();
    global_keys->set_toggle_keys(profile->read_toggle_keys());
    monitor->set_options(profile->read_options());
    app.set_language(profile->read_language());
    // Comes after set_toggle_keys because the registered keys are read from toggle_keys_.
    global_keys->register_hotkeys();
    Form4->MediaPlayer1.FileName = "res/tab.wav";
    Form4->MediaPlayer2.FileName = "res/mouseclick.wav";
  });
  app.run_handler([this] { Form4->MediaPlayer1.Open(); });
  app.run_handler([this] { Form4->MediaPlayer2.Open(); });
  app.run_handler([this] { Form4->set_caption(random_caption(app.platform())); });
  // The panel is shown even when one of the handlers above failed.
  Form4->show();
}

void Program::foreground_changed(WindowId w) {
  if (monitor) monitor->game().set_foreground(w);
}

void Program::second_instance() {
  if (Form4) Form4->come_forward();
}

void Program::restore() {
  if (!Form1) return;
  // The panel is activated only when it is visible.
  Form1->show();
  // The panel is what the user sees of the program.
  if (Form4 && Form4->visible()) app.platform().activate_window(Form4->handle());
}

}  // namespace bk
