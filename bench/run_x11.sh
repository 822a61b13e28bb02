#!/usr/bin/env bash
# Runs the X11 pixel benchmarks on a fresh Xvfb display with openbox.
#   bench/run_x11.sh [build folder, default build/bench-x11] [benchmark options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/bench-x11}"
shift || true
if [[ ! -x "$build/bench/barkeep_bench" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBARKEEP_BENCH=ON -DBARKEEP_TESTS=OFF \
    >/dev/null
  cmake --build "$build" -j2 --target barkeep_bench
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/res"
cp "$root"/resources/res/*.wav "$work/res/"
cd "$work"
BARKEEP=unused PRACTICE=unused RES="$root/resources/res" \
  bash "$root/tests/integration/with_desktop.sh" "$build/bench/barkeep_bench" \
  --benchmark_filter='^BM_X11' "$@"
