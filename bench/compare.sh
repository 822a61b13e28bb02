#!/usr/bin/env bash
# Barkeep side by side with the floors, on one fresh Xvfb (openbox) with the
# practice target draining three bars (markers at 50 %, potions every 300 ms
# at most):
#   normal     Barkeep as it comes
#   fast       Barkeep with [options] reaction=fast, sample_ms=250
#   fast25     Barkeep with [options] reaction=fast, sample_ms=25
#   covered    Barkeep with [options] covered=skip, each strip's line starting
#              on its bar's first column (the start read in every look)
#   still      Barkeep as it comes, over bars that stay full: nothing changes,
#              nothing is pressed (only when KINDS names it)
#   floor-xget a program doing three one-pixel XGetImage of the root per 500 ms
#   floor-wake a program that wakes twice a second and does nothing
# KINDS picks the runs (default: all but still, in the order above).
# Runs interleaved, round after round (ROUNDS, default 3), each run SECONDS
# long (default 60; Barkeep's after its 8.5 s start-up logo), and prints one
# table and a last machine-readable line:
#   normal_cpu_ratio=… fast_cpu_ratio=… rss_mb=… fast_latency_median_ms=…
#   fast_latency_max_ms=… start_ms=… fast25_latency_median_ms=…
#   fast25_latency_max_ms=… fast25_cpu_ms_per_min=… covered_cpu_vs_normal=…
#   normal_images_per_look=… covered_images_per_look=… still_cpu_ratio=…
# (-1 for a figure whose runs were left out). CPU ratios are against floor-xget of the same run; rss_mb is normal mode's
# peak; start_ms is the median time from Barkeep's start to its panel mapped;
# images per look: the GetImage requests in each write to the X server that
# carries any, watched with strace for a few seconds after the CPU count.
#   bench/compare.sh [SECONDS]
# BUILD picks the Release build folder (default build/bench); it is brought
# up to date first. A benchmark, not a test: its figures depend on the machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
rounds="${ROUNDS:-3}"
[[ "$seconds" =~ ^[1-9][0-9]*$ && "$rounds" =~ ^[1-9][0-9]*$ ]] ||
  { echo "usage: bench/compare.sh [SECONDS] (ROUNDS=N in the environment)" >&2; exit 2; }
build="${BUILD:-$root/build/bench}"

"$root/scripts/deps" build-essential cmake pkg-config libbenchmark-dev libx11-dev libx11-xcb-dev \
  libxext-dev libxrandr-dev libxtst-dev libxft-dev libasound2-dev libxfixes-dev libxres-dev xvfb openbox wmctrl \
  xdotool x11-utils
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBARKEEP_BENCH=ON -DBARKEEP_TESTS=OFF \
    >/dev/null
fi
cmake --build "$build" -j2 --target barkeep barkeep-practice barkeep_floor_wake \
  barkeep_floor_xgetimage barkeep_start_watch >/dev/null
export BARKEEP="$build/platform/x11/barkeep" PRACTICE="$build/tools/practice/barkeep-practice"
export RES="$root/resources/res"
floor_wake="$build/bench/barkeep_floor_wake"
floor_xget="$build/bench/barkeep_floor_xgetimage"
start_watch="$build/bench/barkeep_start_watch"
source "$root/tests/integration/lib.sh"
source "$root/bench/profile.sh"

read -r -a kinds <<<"${KINDS:-normal fast fast25 covered floor-xget floor-wake}"
tick_hz="$(getconf CLK_TCK)"
start_desktop
make_portable
results="$WORK/results.txt"
: >"$results"

# CPU nanoseconds (on-CPU time from schedstat; utime + stime from stat, in
# clock ticks, as a cross-check), and voluntary + involuntary switches.
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
switches() {
  awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"
}
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# GetImage requests (opcode 73) per write to the X server that holds any,
# over SECONDS of PID's writes: "requests:writes".
images_per_look() {
  timeout "$2" strace -qq -f -xx -s 65536 -e trace=writev,write,sendmsg -p "$1" \
    -o "$WORK/strace.txt" 2>/dev/null || true
  python3 - "$WORK/strace.txt" <<'PY'
import re, sys
images = looks = 0
for line in open(sys.argv[1], errors="replace"):
    data = b"".join(bytes.fromhex(part.replace("\\x", ""))
                    for part in re.findall(r'"((?:\\x[0-9a-f]{2})*)"', line))
    n, at = 0, 0
    while at + 4 <= len(data):
        length = (data[at + 2] | data[at + 3] << 8) * 4
        if length == 0:
            break
        n += data[at] == 73
        at += length
    if n:
        images += n
        looks += 1
print(f"{images}:{looks}")
PY
}
now_ns() { date +%s%N; }

# Starts Barkeep on the practice target: the profile loaded, monitoring on.
# Sets PID and START_MS.
start_barkeep_on_target() {
  local line
  # Barkeep keeps the watch's output open: through a file, not a pipe.
  (cd "$APP" && exec "$start_watch" TForm4 ./barkeep >"$WORK/start.txt" 2>>"$WORK/barkeep.log") ||
    fail "the panel did not show ($(cat "$WORK/start.txt"))"
  line="$(cat "$WORK/start.txt")"
  PID="${line#pid=}"
  PID="${PID%% *}"
  START_MS="${line##*start_ms=}"
  PIDS+=("$PID")
  focus "$TARGET"
  xdotool key ctrl+l
  # shellcheck disable=SC2034 # set by wait_window
  local strip=""
  wait_window strip class '^TForm3$' || fail "Ctrl+L did not show the strips"
  focus "$TARGET"
  xdotool key Tab
}

run_one() {
  local kind="$1" round="$2" c0 c1 t0 t1 s0 s1 hwm x y images="-"
  write_bench_profile "$kind"
  rm -f "$WORK/practice.txt"
  local drain=(--drain 6,8,5)
  [[ "$kind" == still ]] && drain=(--paused)
  start_practice 300 200 "${drain[@]}" --seed "$((round * 7 + 1))" --markers 50
  START_MS=""
  case "$kind" in
    normal | fast | fast25 | covered | still) start_barkeep_on_target ;;
    floor-wake)
      start_program floor "$floor_wake"
      PID=$LAST_PID
      ;;
    floor-xget)
      geometry "$TARGET"
      x=$((X + 140))
      start_program floor "$floor_xget" "$x" $((Y + 22)) "$x" $((Y + 50)) "$x" $((Y + 78))
      PID=$LAST_PID
      ;;
  esac
  # Barkeep's start-up logo moves for 8.5 s: monitoring is measured after it.
  if [[ -n "$START_MS" ]]; then sleep 9; else sleep 1; fi
  c0=$(cpu_ns "$PID") t0=$(cpu_ticks "$PID") s0=$(switches "$PID")
  local begin_ms
  begin_ms=$(($(now_ns) / 1000000))
  sleep "$seconds"
  c1=$(cpu_ns "$PID") t1=$(cpu_ticks "$PID") s1=$(switches "$PID")
  local elapsed_ms=$(($(now_ns) / 1000000 - begin_ms))
  hwm=$(hwm_kb "$PID")
  [[ "$kind" == normal || "$kind" == covered ]] && images="$(images_per_look "$PID" 5)"
  kill -TERM "$PID" 2>/dev/null || true
  # Barkeep is not this shell's child (the start watch started it).
  while kill -0 "$PID" 2>/dev/null; do
    wait "$PID" 2>/dev/null || sleep 0.05
  done
  stop_practice
  local wasted=0 presses=0 key
  for key in F10 F11 F12; do
    wasted=$((wasted + $(report_value "wasted_$key")))
    presses=$((presses + $(report_value "presses_$key")))
  done
  if [[ "$kind" != floor-* && "$kind" != still ]] && ((presses == 0)); then
    note "$kind, round $round: no potion reached the target"
  fi
  local latencies
  latencies="$(sed -n 's/^reaction=.* latency_ms=//p' "$WORK/practice.txt" | tr '\n' ',')"
  echo "$kind elapsed_ms=$elapsed_ms cpu_ns=$((c1 - c0)) ticks=$((t1 - t0)) switches=$((s1 - s0))" \
    "hwm_kb=$hwm wasted=$wasted presses=$presses start_ms=${START_MS:--} images=$images" \
    "latencies=${latencies:--}" >>"$results"
  note "$(tail -n1 "$results")"
}

for ((round = 1; round <= rounds; round++)); do
  for kind in "${kinds[@]}"; do run_one "$kind" "$round"; done
done

echo
echo "$rounds rounds of ${seconds} s each, interleaved, on one Xvfb; three channels at 300 ms, markers at 50 %"
awk -v hz="$tick_hz" '
  function field(name,   i) {
    for (i = 2; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2)
    return ""
  }
  function ratio(a, b) { return a > 0 && b > 0 ? a / b : -1 }
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  }
  {
    k = $1
    if (!(k in ms)) order[++kinds] = k
    ms[k] += field("elapsed_ms"); ns[k] += field("cpu_ns"); ticks[k] += field("ticks")
    sw[k] += field("switches"); wasted[k] += field("wasted")
    if (field("hwm_kb") + 0 > hwm[k]) hwm[k] = field("hwm_kb") + 0
    s = field("start_ms"); if (s != "-") starts[++nstarts] = s + 0
    split(field("images"), im, ":"); if (im[2] > 0) { images[k] += im[1]; looks[k] += im[2] }
    split(field("latencies"), l, ",")
    for (i in l) if (l[i] != "" && l[i] != "-") { lat[k, ++nlat[k]] = l[i] + 0 }
  }
  END {
    printf "%-11s %12s %14s %10s %12s %26s %13s\n", "", "CPU ms/min", "(stat ms/min)", "peak RSS",
      "wake-ups/s", "latency median / max (n)", "wasted/min"
    for (o = 1; o <= kinds; o++) {
      k = order[o]; min = ms[k] / 60000
      cpu[k] = ns[k] / 1e6 / min
      lats = "-"
      if (nlat[k] > 0) {
        n = nlat[k]; delete a; for (i = 1; i <= n; i++) a[i] = lat[k, i]; sort(a, n)
        med[k] = n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2; mx[k] = a[n]
        lats = sprintf("%d / %d ms (%d)", med[k], mx[k], n)
      }
      wst = k ~ /^floor/ ? "-" : sprintf("%.1f", wasted[k] / min)
      printf "%-11s %12.1f %14.1f %7.1f MB %12.1f %26s %13s\n", k, cpu[k], ticks[k] * 1000 / hz / min,
        hwm[k] / 1024, sw[k] / (ms[k] / 1000), lats, wst
    }
    sort(starts, nstarts)
    start = nstarts % 2 ? starts[(nstarts + 1) / 2] : (starts[nstarts / 2] + starts[nstarts / 2 + 1]) / 2
    printf "start to panel mapped: median %.1f ms, max %.1f ms over %d starts\n", start, starts[nstarts], nstarts
    printf "normal_cpu_ratio=%.2f fast_cpu_ratio=%.2f rss_mb=%.1f fast_latency_median_ms=%d fast_latency_max_ms=%d start_ms=%.1f",
      ratio(cpu["normal"], cpu["floor-xget"]), ratio(cpu["fast"], cpu["floor-xget"]), hwm["normal"] / 1024,
      med["fast"], mx["fast"], start
    printf " fast25_latency_median_ms=%d fast25_latency_max_ms=%d fast25_cpu_ms_per_min=%.1f",
      med["fast25"], mx["fast25"], cpu["fast25"]
    printf " covered_cpu_vs_normal=%.2f normal_images_per_look=%.2f covered_images_per_look=%.2f",
      ratio(cpu["covered"], cpu["normal"]), looks["normal"] ? images["normal"] / looks["normal"] : -1,
      looks["covered"] ? images["covered"] / looks["covered"] : -1
    printf " still_cpu_ratio=%.2f\n", ratio(cpu["still"], cpu["floor-xget"])
  }' "$results"
