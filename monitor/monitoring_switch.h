// The monitoring switch: paused (`Image3` shown) or active (`Image4` shown),
// flipped by the toggle keys. The toggle lock `Tfixint` keeps a second toggle
// from acting within its period of an accepted one.
#pragma once

#include "ui/main_panel.h"

namespace bk {

class MonitoringSwitch {
 public:
  explicit MonitoringSwitch(TForm4& panel);
  MonitoringSwitch(const MonitoringSwitch&) = delete;
  MonitoringSwitch& operator=(const MonitoringSwitch&) = delete;

  void toggle_monitoring();
  void TfixintTimer();

 private:
  TForm4& panel_;
};

}  // namespace bk
