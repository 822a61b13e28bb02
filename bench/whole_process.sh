#!/usr/bin/env bash
# One monitoring minute of the whole program: barkeep (Release) watches the
# three bars of the practice target on Xvfb for 60 s while they drain, under
# /usr/bin/time -v. Prints its CPU time, the time from start to the panel on
# screen, peak memory and the potions pressed.
#   bench/whole_process.sh [seconds, default 60]
# BUILD picks the Release build folder (default build/release); it is brought
# up to date first. DPI (say 192) sets the X resources' Xft.dpi first: the
# panel then shows at that scale.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${BUILD:-$root/build/release}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBARKEEP_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target barkeep barkeep-practice >/dev/null
export BARKEEP="$build/platform/x11/barkeep" PRACTICE="$build/tools/practice/barkeep-practice"
export RES="$root/resources/res"
source "$root/tests/integration/lib.sh"

start_desktop
if [[ -n "${DPI:-}" ]]; then echo "Xft.dpi: $DPI" | xrdb -merge; fi
make_portable
write_profile 50 true true true
start_practice 300 200 --drain 4,6,3 --seed 11
start_ns=$(date +%s%N)
(cd "$APP" && exec /usr/bin/time -v -o "$WORK/time.txt" ./barkeep) >"$WORK/barkeep.log" 2>&1 &
time_pid=$!
PIDS+=($time_pid)
# Start to panel: polled every few milliseconds until the panel is mapped.
for ((tries = 0; ; tries++)); do
  xdotool search --onlyvisible --class '^TForm4$' >/dev/null 2>&1 && break
  ((tries < 2000)) || fail "the panel did not show"
  sleep 0.002
done
panel_ms=$((($(date +%s%N) - start_ns) / 1000000))
barkeep_pid="$(pgrep -P "$time_pid" barkeep)"
focus "$TARGET"
xdotool key ctrl+l
sleep 0.5
xdotool key Tab
sleep 1
cpu0=$(awk '{print $1}' "/proc/$barkeep_pid/schedstat")
sleep "$seconds"
cpu1=$(awk '{print $1}' "/proc/$barkeep_pid/schedstat")
kill -TERM "$barkeep_pid"
wait "$time_pid" 2>/dev/null || true
stop_practice

field() { sed -n "s/^[[:space:]]*$1: //p" "$WORK/time.txt"; }
user="$(field 'User time (seconds)')" sys="$(field 'System time (seconds)')"
echo "monitoring 3 channels for ${seconds} s against the practice target"
echo "  CPU while monitoring: $(((cpu1 - cpu0) / 1000000)) ms ($(((cpu1 - cpu0) * 60 / seconds / 1000000)) ms per minute)"
echo "  CPU of the whole run: user ${user} s, system ${sys} s"
echo "  start to panel on screen: ${panel_ms} ms"
echo "  peak RSS: $(field 'Maximum resident set size (kbytes)') kB"
echo "  presses: F10 $(report_value presses_F10), F11 $(report_value presses_F11), F12 $(report_value presses_F12)"
echo "  lowest levels (markers at 50 %): CP $(report_value cp_lowest) %, HP $(report_value hp_lowest) %, MP $(report_value mp_lowest) %"
