#include "monitor/monitoring_switch.h"

namespace bk {

MonitoringSwitch::MonitoringSwitch(TForm4& panel) : panel_(panel) {
  panel_.Tfixint.OnTimer = [this] { TfixintTimer(); };
}

void MonitoringSwitch::toggle_monitoring() {
  if (panel_.Image3.visible() && !panel_.Tfixint.enabled()) {
    panel_.Image3.hide();
    panel_.Image4.show();
    panel_.MediaPlayer1.Play();
    panel_.Tfixint.set_enabled(true);
  }
  if (panel_.Image4.visible() && !panel_.Tfixint.enabled()) {
    panel_.Image4.hide();
    panel_.Image3.show();
    panel_.MediaPlayer1.Play();
    panel_.Tfixint.set_enabled(true);
  }
}

void MonitoringSwitch::TfixintTimer() {
  panel_.Tfixint.set_enabled(false);
}

}  // namespace bk
