// The cheapest program that wakes as often as Barkeep's sampling: it sleeps
// until the next 500 ms step and does nothing else. bench/compare.sh runs it
// beside Barkeep as a floor.
//   barkeep_floor_wake [PERIOD_MS]
#include <time.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const long period_ms = argc > 1 ? std::atol(argv[1]) : 500;
  if (period_ms <= 0) return 2;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (;;) {
    next.tv_nsec += period_ms * 1000000L;
    while (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
}
