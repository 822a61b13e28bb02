#!/usr/bin/env bash
# Runs the X11 pixel benchmarks as a client of rootless XWayland (Weston,
# nested in an Xvfb of its own), over the practice target's window: the
# backend's reads there next to bare XGetImage calls of that window.
#   bench/run_xwayland.sh [build folder, default build/bench-x11] [benchmark options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/bench-x11}"
shift || true
if [[ ! -x "$build/bench/barkeep_bench" || ! -x "$build/tools/practice/barkeep-practice" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBARKEEP_BENCH=ON -DBARKEEP_TESTS=OFF \
    >/dev/null
  cmake --build "$build" -j2 --target barkeep_bench barkeep-practice
fi
export BARKEEP=unused PRACTICE="$build/tools/practice/barkeep-practice" RES="$root/resources/res"
source "$root/tests/integration/lib.sh"
source "$root/tests/lib/weston.sh"
start_weston
mkdir -p "$WORK/bench/res"
cp "$root"/resources/res/*.wav "$WORK/bench/res/"
"$PRACTICE" --geometry +300+200 --drain 0 >"$WORK/practice.log" 2>&1 &
PIDS+=($!)
wait_for 20 xdotool search --onlyvisible --class '^BarkeepPractice$' || fail "no practice target"
# A point on the target's CP bar: one colour all around it.
export BARKEEP_BENCH_POINT=340,214
BARKEEP_BENCH_WINDOW="$(xdotool search --class '^BarkeepPractice$' | head -n1)"
export BARKEEP_BENCH_WINDOW
cd "$WORK/bench"
"$build/bench/barkeep_bench" --benchmark_filter='^BM_X11' "$@"
