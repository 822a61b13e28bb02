// Barkeep.exe: the program on the Win32 backend.
#include "app/app.h"
#include "platform/win32/win32_platform.h"

// After the platform headers: <windows.h> defines CLR_INVALID.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bk::Win32Platform platform;
  bk::App app(platform);
  app.start();
  return platform.run(app);
}
