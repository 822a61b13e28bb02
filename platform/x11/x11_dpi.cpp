// Screen resolution: GDK_SCALE where the user set it (a whole scale, as GTK
// reads it), else Xft.dpi of the X resources (what desktops and xrdb set for
// scaling), else 96. One DPI for the whole display, read at start and again
// when the root window's RESOURCE_MANAGER property changes.
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_platform.h"

namespace bk {
namespace {

int dpi_from_gdk_scale() {
  const char* text = std::getenv("GDK_SCALE");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long scale = std::strtol(text, &end, 10);
  if (*end != '\0' || scale < 1 || scale > 16) return 0;
  return static_cast<int>(scale) * kBaseDpi;
}

// The RESOURCE_MANAGER property as it is now: XResourceManagerString keeps the
// copy read when the display was opened.
std::string resource_string(X11State& s) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(s.dpy, s.root, XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type,
                         &format, &count, &rest, &data) == Success &&
      data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

int dpi_from_resources(const std::string& text) {
  if (text.empty()) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(text.c_str());
  if (db == nullptr) return 0;
  char* type = nullptr;
  XrmValue value{};
  int dpi = 0;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    char* end = nullptr;
    const double v = std::strtod(value.addr, &end);
    if (end != value.addr && v >= 1 && v <= 10000) dpi = static_cast<int>(std::lround(v));
  }
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace

int x11_read_dpi(X11State& s) {
  if (const int dpi = dpi_from_gdk_scale()) return dpi;
  if (const int dpi = dpi_from_resources(resource_string(s))) return dpi;
  return kBaseDpi;
}

void x11_resources_changed(X11State& s) {
  const int dpi = x11_read_dpi(s);
  if (dpi == s.dpi) return;
  s.dpi = dpi;
  if (s.host == nullptr) return;
  std::vector<Window> forms;
  for (const auto& [xid, form] : s.forms) forms.push_back(xid);
  for (Window xid : forms) {
    if (s.form(xid) == nullptr || s.host == nullptr) continue;
    s.report_time();
    s.host->on_dpi_changed(static_cast<WindowId>(xid), dpi);
  }
}

int X11Platform::window_dpi(WindowId w) {
  (void)w;
  return s_->dpi;
}

}  // namespace bk
