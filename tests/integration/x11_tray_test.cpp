// The X11 backend's tray icon: it docks in an XEmbed tray (trayer) and comes
// back when the tray restarts.
#include "x11_backend_fixture.h"

#include <signal.h>

namespace bk {
namespace {

pid_t start_trayer() {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("trayer", "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
           "--width", "120", "--height", "24", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(X11Backend, TrayIconDocksAndComesBackWhenTheTrayRestarts) {
  X11Platform p;
  RecordingHost host;
  const WindowId owner = p.create_window(desc("TrayOwner", 0, 0, 10, 10));
  Bitmap icon(48, 48, opaque(rgb(0, 180, 60)));
  pid_t trayer = start_trayer();
  // Trayer announces itself with MANAGER: the backend reports a new taskbar.
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  // The icon shows in the tray's corner (bottom right), green.
  const Rect desk = p.desktop_rect();
  auto icon_shown = [&] {
    for (int x = desk.right - 40; x < desk.right; ++x)
      for (int y = desk.bottom - 22; y < desk.bottom - 2; ++y)
        if (p.read_pixel(x, y) == rgb(0, 180, 60)) return true;
    return false;
  };
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));

  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
  host.tray.clear();
  trayer = start_trayer();
  ASSERT_TRUE(host.run_until(
      p, [&] { return !host.tray.empty() && host.tray.back() == TrayEvent::TaskbarCreated; }));
  p.tray_add(owner, icon);
  EXPECT_TRUE(host.run_until(p, icon_shown));
  p.tray_delete(owner);
  kill(trayer, SIGTERM);
  waitpid(trayer, nullptr, 0);
}

}  // namespace
}  // namespace bk
