#include "platform/sim/sim_process.h"

#include "resources/our_texts.h"

namespace bk {

std::string SimProcess::input_blocked_cause() {
  return kGameElevatedText;
}

int SimProcess::run(Host& host) {
  attach(host);
  desk_.report_time();
  return 0;
}

}  // namespace bk
