// The Linux entry: Barkeep on the X11 backend.
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "platform/x11/x11_platform.h"

int main() {
  try {
    bk::X11Platform platform;
    bk::App app(platform);
    app.start();
    return platform.run(app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barkeep: %s\n", e.what());
    return 1;
  }
}
