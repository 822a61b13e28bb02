# Shared helpers of the Wine end-to-end tests. Each test sources this file,
# gets its own Xvfb display, window manager, tray and folder, and ends every
# Wine process of the prefix on exit.
#   BARKEEP_EXE, PRACTICE_EXE, WINTOOL: the Windows programs; RES: the wave
#   cues; PACKAGE: the ZIP (used instead of the loose files when it exists);
#   WINEPREFIX: a prefix made by prefix.sh.
set -euo pipefail

: "${BARKEEP_EXE:?path of Barkeep.exe}"
: "${PRACTICE_EXE:?path of BarkeepPractice.exe}"
: "${WINTOOL:?path of wintool.exe}"
: "${RES:?folder with tab.wav and mouseclick.wav}"
: "${WINEPREFIX:?prefix made by prefix.sh}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
desktop_setup barkeep-wine
rm -f "$ARTIFACTS/$(basename "$0" .sh)"-*.png
WAIT_STEP=0.2
# A tray for the notification icon in every test.
DESKTOP_TRAY=tray

# Wine programs never outlive the test; Wine's own services end with them.
cleanup_first() { wineserver -k >/dev/null 2>&1 || true; }

# After a failure: the top-level windows as last listed.
fail_details() {
  if [[ -s "$WORK/windows.txt" ]]; then sed 's/^/   /' "$WORK/windows.txt" >&2; fi
  return 0
}

# The panel host restarts: the tray goes away and a new one comes.
restart_tray() {
  stop_tray
  tray_gone() { ! xdotool search --classname '^panel$' >/dev/null 2>&1; }
  wait_for 10 tray_gone || fail "the tray did not go away"
  start_tray
}

# wintool's answer on stdout. Wine writes to a file, never into a pipe that
# its background processes could hold open.
wt() {
  local rc=0
  wine "$WINTOOL" "$@" >"$WORK/wintool.out" 2>"$WORK/wintool.err" || rc=$?
  tr -d '\r' <"$WORK/wintool.out"
  return "$rc"
}

# Refreshes $WORK/windows.txt, the top-level windows (see wintool list).
windows() { wt list >"$WORK/windows.txt"; }

# The line of the first window of class $1 in windows.txt.
window_of() { awk -F'\t' -v c="$1" '$2 == c { print; exit }' "$WORK/windows.txt"; }

# Field $2 (1-based, see wintool list) of the window of class $1.
field() { window_of "$1" | cut -f"$2"; }
handle() { field "$1" 1; }
caption() { field "$1" 3; }
visible() { [[ "$(field "$1" 4)" == 1 ]]; }
position() { echo "$(field "$1" 5),$(field "$1" 6)"; }
size() { echo "$(field "$1" 7)x$(field "$1" 8)"; }
owner() { field "$1" 9; }
exstyle() { echo $((16#$(field "$1" 10))); }

# Conditions to wait for; each looks afresh.
shown() {
  windows
  visible "$1"
}
hidden() {
  windows
  [[ -n "$(window_of "$1")" ]] && ! visible "$1"
}
gone() {
  windows
  [[ -z "$(window_of "$1")" ]]
}
# The window of class $1 is shown at $2 ("X,Y").
shown_at() {
  windows
  visible "$1" && [[ "$(position "$1")" == "$2" ]]
}
in_front() { [[ "$(foreground)" == "$1" ]]; }

foreground() { wt foreground; }
pixel() { wt pixel "$1" "$2"; }

# Lays out the portable folder $APP inside folder $1 (default $WORK/app): the
# ZIP's one folder when the ZIP holds the programs as built, else one made
# from the build.
make_portable() {
  local parent="${1:-$WORK/app}"
  mkdir -p "$parent"
  if [[ -n "${PACKAGE:-}" && -f "$PACKAGE" && ! "$BARKEEP_EXE" -nt "$PACKAGE" &&
    ! "$PRACTICE_EXE" -nt "$PACKAGE" ]]; then
    unzip -q "$PACKAGE" -d "$parent"
    APP="$(find "$parent" -mindepth 1 -maxdepth 1 -type d)"
    [[ -f "$APP/Barkeep.exe" ]] || fail "the ZIP does not unpack into one folder"
  else
    APP="$parent/Barkeep"
    mkdir -p "$APP/res"
    cp "$BARKEEP_EXE" "$PRACTICE_EXE" "$APP/"
    cp "$RES/tab.wav" "$RES/mouseclick.wav" "$APP/res/"
  fi
}

# Starts Barkeep.exe from its folder, as a user would, and waits for the panel.
start_barkeep() {
  STARTED=$SECONDS
  (cd "$APP" && exec wine ./Barkeep.exe) >"$WORK/barkeep.log" 2>&1 &
  PIDS+=($!)
  wait_for 40 shown TForm4 || fail "the panel did not show"
}

# Starts the practice target at +X+Y with extra options and waits until it
# has the focus.
start_practice() {
  local x="$1" y="$2"
  shift 2
  # A Unix path names the same file on Wine's Z: drive, the current one here.
  (cd "$APP" && exec wine ./BarkeepPractice.exe --geometry "+$x+$y" --report "$WORK/practice.txt" \
    "$@") >"$WORK/practice.log" 2>&1 &
  PIDS+=($!)
  wait_for 30 shown_at BarkeepPractice "$x,$y" || fail "the practice target did not show"
  wait_for 10 in_front BarkeepPractice || fail "the practice target did not get the focus"
}

# The start-up logo covers the panel for 8.5 s; its pictures take clicks after.
wait_logo() {
  local left=$((STARTED + 10 - SECONDS))
  if ((left > 0)); then sleep "$left"; fi
}

# Screen point of a panel's client point.
panel_point() {
  windows
  echo "$(($(field TForm4 5) + $1)) $(($(field TForm4 6) + $2))"
}

# Moves onto a point of the panel, so hover pictures show, then clicks.
click_panel() {
  # shellcheck disable=SC2046
  xdotool mousemove $(panel_point "$1" "$2")
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

# Centre of our icon in the tray, "X Y"; nothing while there is none.
tray_icon() {
  local tray
  tray="$(xdotool search --classname '^panel$' | awk 'NR == 1')"
  xwininfo -tree -id "$tray" | awk '/"explorer.exe"/ {
    split($(NF-1), g, /[x+]/); split($NF, o, /\+/); print o[2] + int(g[1] / 2), o[3] + int(g[2] / 2); exit }'
}

# A value of the practice target's report.
report_value() { sed -n "s/^$1=//p" "$WORK/practice.txt" 2>/dev/null | awk 'NR == 1' | tr -d '\r'; }

# Ends the practice target; its last report stays.
stop_practice() {
  wt close BarkeepPractice >/dev/null || true
  wait_for 10 gone BarkeepPractice || fail "the practice target did not close"
}

# Presses keys in whatever window has the focus.
keys() { xdotool key --delay 60 "$@"; }

# Drags with the left button from ($1,$2) to ($3,$4), in steps as a hand would.
drag() {
  local x0="$1" y0="$2" x1="$3" y1="$4" i
  xdotool mousemove "$x0" "$y0"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}

# A value of config.ini.
ini_value() { sed -n "s/^$1=//p" "$APP/config.ini" | awk 'NR == 1' | tr -d '\r'; }
