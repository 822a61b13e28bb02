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

start_desktop
make_portable
write_profile 50 true true true
case "$mode" in
  fast) printf '[options]\nreaction=fast\nsample_ms=250\n' >>"$APP/config.ini" ;;
  fast25) printf '[options]\nreaction=fast\nsample_ms=25\n' >>"$APP/config.ini" ;;
  covered)
    # As in bench/compare.sh: the lines start on the bars' column 0, the
    # markers still at 50 %, the starts' colours the bars' full ones.
    sed -i -e 's/_left=20$/_left=35/' -e 's/_lvl=113$/_lvl=98/' \
      -e 's/^\(\(cp\|hp\|mp\)_color=\)\(.*\)$/&\n\2_start_color=\3/' "$APP/config.ini"
    printf '[options]\ncovered=skip\n' >>"$APP/config.ini"
    ;;
  normal) ;;
  *) fail "usage: bench/syscalls.sh [normal|fast|fast25|covered] [SECONDS]" ;;
esac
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
