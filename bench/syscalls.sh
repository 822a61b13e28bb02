#!/usr/bin/env bash
# Where Barkeep's wake-ups and X round trips go: one Barkeep on the practice
# target (three bars draining, markers at 50 %, the profile loaded and
# monitoring on), its system calls counted by `strace -c` for SECONDS after
# the start-up logo. poll is a wake-up of the loop; recvmsg/read a reply or
# event read from the X server; writev/sendmsg a flush of requests.
#   bench/syscalls.sh [normal|fast|fast25|covered] [SECONDS]
# BARKEEP and PRACTICE name the binaries (default: the build/bench ones);
# CPU_ONLY=1 measures the CPU time instead, with no strace. A benchmark, not
# a test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-normal}"
seconds="${2:-20}"
build="${BUILD:-$root/build/bench}"
export BARKEEP="${BARKEEP:-$build/platform/x11/barkeep}"
export PRACTICE="${PRACTICE:-$build/tools/practice/barkeep-practice}" RES="$root/resources/res"
"$root/scripts/deps" strace
source "$root/tests/integration/lib.sh"
source "$root/bench/profile.sh"

start_desktop
make_portable
write_bench_profile "$mode" || fail "usage: bench/syscalls.sh [normal|fast|fast25|covered] [SECONDS]"
start_practice 300 200 --drain 6,8,5 --seed 1 --markers 50
start_barkeep
focus "$TARGET"
keys ctrl+l
strip=""
wait_window strip class '^TForm3$' || fail "Ctrl+L did not show the strips"
wait_logo
focus "$TARGET"
keys Tab
cpu_ns() { awk '{ print $1 }' "/proc/$BARKEEP_PID/schedstat"; }
if [[ "${CPU_ONLY:-}" == 1 ]]; then
  # The CPU alone, without strace's own cost on every call.
  c0=$(cpu_ns)
  sleep "$seconds"
  echo "$mode, $seconds s: $((($(cpu_ns) - c0) * 60 / seconds / 1000000)) ms CPU a minute"
  exit 0
fi
timeout "$seconds" strace -qq -c -f -p "$BARKEEP_PID" -o "$WORK/counts.txt" 2>/dev/null || true
echo "$mode, $seconds s, $(report_value presses_F11) F11 presses so far:"
cat "$WORK/counts.txt"
