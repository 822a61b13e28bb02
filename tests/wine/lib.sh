# shellcheck shell=bash
# The Wine end-to-end tests' library: Barkeep.exe under Wine on a desktop of
# the test's own (see tests/lib/desktop.sh for the ground rules and the
# helpers shared with the X11 tests). A test is a bash script that sources
# this file and is listed in CMakeLists.txt beside it:
#
#   source "$(dirname "$0")/lib.sh"
#   start_desktop                  # Xvfb, openbox and a tray
#   make_portable                  # $APP: Barkeep.exe and res/, from the ZIP
#   write_profile 50 false true false
#   start_barkeep
#   start_practice 300 200 --drain 0 --paused
#   keys ctrl+l
#   wait_for 30 shown_at TForm2 320,240 || fail "Ctrl+L did not lay the HP strip"
#   echo PASS
#
# Each test runs in its own copy ($WINEPREFIX = $WORK/prefix) of the prefix
# the wine_prefix test prepares, so its wineserver, registry and windows are
# its own; every Wine process of it ends with the test. A second Windows
# program starts with start_wine and is waited for by its window class:
#   start_wine editor "$EDITOR_EXE"
#   wait_for 60 shown TestEditor || fail "the editor did not show"
# openbox manages (frames, focuses) the windows of every program but the two
# that prefix.sh lists as unmanaged, as a window manager would on Linux.
#
# Environment (from ctest): BARKEEP_EXE, PRACTICE_EXE, WINTOOL: the Windows
# programs; RES: the wave cues; PICTURES: the artwork; PACKAGE: the ZIP
# (used instead of the loose files when it holds them as built);
# BARKEEP_WINE_PREFIX: the prepared prefix (see prefix.sh).
#
# Windows are looked at from the Windows side with wintool.exe (see
# wintool.cpp): `windows` lists the top-level windows into $WORK/windows.txt,
# and the field helpers read that list; the conditions (shown, hidden, gone,
# shown_at, in_front) list afresh at each look.
#
# Functions (each is described where it is defined):
#   screen:   set_log_pixels DPI
#   programs: make_portable, start_barkeep, start_practice X Y [OPTIONS...],
#             stop_practice, start_wine NAME PROGRAM [ARGS...],
#             report_value KEY, report_at_least KEY N, ini_value KEY
#   wintool:  wt ARGS..., windows, window_of CLASS, field CLASS N, handle,
#             caption, visible, position, size, owner, exstyle (each CLASS),
#             foreground, pixel X Y, boxes_shown
#   waits:    shown CLASS, hidden CLASS, gone CLASS, shown_at CLASS X,Y,
#             in_front CLASS, moving_at X Y
#   the panel: wait_logo, panel_point X Y, click_panel X Y, tray_icon,
#             restart_tray
#   input:    keys KEY..., drag X0 Y0 X1 Y1, drag_at_once X0 Y0 X1 Y1
set -euo pipefail

: "${BARKEEP_EXE:?path of Barkeep.exe}"
: "${PRACTICE_EXE:?path of BarkeepPractice.exe}"
: "${WINTOOL:?path of wintool.exe}"
: "${RES:?folder with tab.wav and mouseclick.wav}"
: "${BARKEEP_WINE_PREFIX:?the prefix prepared by prefix.sh}"
# Wine programs start from other folders: every path absolute.
BARKEEP_EXE="$(realpath "$BARKEEP_EXE")" PRACTICE_EXE="$(realpath "$PRACTICE_EXE")"
WINTOOL="$(realpath "$WINTOOL")" RES="$(realpath "$RES")"
BARKEEP_WINE_PREFIX="$(realpath -m "$BARKEEP_WINE_PREFIX")"
# No sound drivers: every machine is the same silent one, and no test plays
# into a user's sound server.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d;winealsa.drv=d;winepulse.drv=d"

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
desktop_setup barkeep-wine
# A look from the Windows side costs more than one on X: look less often.
WAIT_STEP=0.2
# A tray for the notification icon in every test.
DESKTOP_TRAY=tray

# shellcheck source=tests/wine/own_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_prefix.sh"

# After a failure: the top-level windows and the input state as they are now.
fail_details() {
  if [[ -n "${DISPLAY:-}" ]] && kill -0 "${WT_PID:-}" 2>/dev/null; then
    windows 2>/dev/null && sed 's/^/   /' "$WORK/windows.txt" >&2
    echo "   foreground: $(foreground 2>/dev/null); its thread: $(wt gui 2>/dev/null)" >&2
  fi
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "   X input focus: $(x_focus) $(xprop -id "$(x_focus)" WM_CLASS 2>/dev/null)" >&2
  fi
  echo "   $(process_state Barkeep.exe "${BARKEEP_PID:-}"); $(process_state wintool "${WT_PID:-}")" >&2
  return 0
}

# The panel host restarts: the tray goes away and a new one comes.
restart_tray() {
  stop_tray
  start_tray
}

# wintool's answer on stdout, and its status. One wintool process, started
# with the desktop, answers for the whole test through files in $WORK/wt
# (see serve in wintool.cpp): a Wine process for every look would cost more
# than the look.
wt() {
  local rc
  printf '%s\n' "$@" >"$WORK/wt/request.tmp"
  mv "$WORK/wt/request.tmp" "$WORK/wt/request"
  _answered() { [[ -e "$WORK/wt/answer" ]] || ! kill -0 "$WT_PID" 2>/dev/null; }
  if ! WAIT_STEP=0.01 wait_for 60 _answered || [[ ! -e "$WORK/wt/answer" ]]; then
    fail "wintool gave no answer to: $* (see wintool.log)"
  fi
  rc="$(head -n1 "$WORK/wt/answer" | tr -d ' \r')"
  tail -n +2 "$WORK/wt/answer" | tr -d '\r'
  rm -f "$WORK/wt/answer"
  return "$rc"
}

# With the desktop (the hook of start_desktop), wintool's server starts.
desktop_started() {
  mkdir -p "$WORK/wt"
  # Started from $WORK, so the Unix path names its folder on Wine's Z: drive.
  # shellcheck disable=SC2016
  start_program wintool sh -c 'cd "$1" && exec wine "$2" serve "$1/wt"' sh "$WORK" "$WINTOOL"
  WT_PID=$LAST_PID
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
# The window of class $1 is Wine's foreground window.
in_front() { [[ "$(foreground)" == "$1" ]]; }
# A message box is shown.
boxes_shown() { [[ -n "$(wt boxes)" ]]; }
# The thread of the window at X,Y is moving a window: in the system's move
# loop (a dialog's caption drag) or by the pointer it holds (our windows'
# own drag, which keeps the mouse captured until the release).
moving_at() { [[ -n "$(wt gui "$1" "$2" | cut -f4,5 | tr -d '\t')" ]]; }

foreground() { wt foreground; }
pixel() { wt pixel "$1" "$2"; }

# The screen's DPI for the programs started after (192: Windows at 200 %),
# as the DPI page of Windows' display settings sets it, in the test's prefix.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >"$WORK/reg.log" 2>&1 || fail "could not set LogPixels (see reg.log)"
}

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

# Starts a Windows program from $APP in the test's prefix, output in
# $WORK/NAME.log (e.g. start_wine editor "$EDITOR_EXE").
start_wine() {
  local name="$1"
  shift
  # shellcheck disable=SC2016
  start_program "$name" sh -c 'cd "$1" && shift && exec wine "$@"' sh "$APP" "$@"
}

# Starts Barkeep.exe from its folder, as a user would, and waits for the
# panel; BARKEEP_PID is its process.
start_barkeep() {
  start_wine barkeep ./Barkeep.exe
  BARKEEP_PID=$LAST_PID
  wait_for 60 shown TForm4 || fail "the panel did not show"
}

# Starts the practice target at +X+Y with extra options (--drain, --paused,
# --seed ...) and waits until it is Wine's foreground window and has the X
# input focus, so keys reach Wine through it. Its report is
# $WORK/practice.txt, rewritten after every potion.
start_practice() {
  local x="$1" y="$2"
  shift 2
  # A Unix path names the same file on Wine's Z: drive.
  start_wine practice ./BarkeepPractice.exe --geometry "+$x+$y" --report "$WORK/practice.txt" "$@"
  wait_for 60 shown_at BarkeepPractice "$x,$y" || fail "the practice target did not show"
  wait_for 30 in_front BarkeepPractice || fail "the practice target did not get the focus"
  wait_for 30 x_focus_on_practice || fail "the practice target did not get the X input focus"
}

# Keys reach Wine only through the X window that has the input focus.
x_focus_on_practice() {
  xprop -id "$(x_focus)" WM_CLASS 2>/dev/null | grep -qi '"barkeeppractice.exe"'
}

# Waits until the panel's start-up logo is gone, so its pictures take clicks.
wait_logo() {
  windows
  wait_logo_gone "$(field TForm4 5)" "$(field TForm4 6)"
}

# Screen point of a panel's client point, "X Y".
panel_point() {
  windows
  echo "$(($(field TForm4 5) + $1)) $(($(field TForm4 6) + $2))"
}

# Moves onto a point of the panel, so hover pictures show, then clicks.
click_panel() {
  # shellcheck disable=SC2046
  click_at $(panel_point "$1" "$2")
}

# Centre of our icon in the tray, "X Y"; nothing while there is none.
tray_icon() {
  local tray
  tray="$(x_windows classname '^panel$' | head -n1)"
  [[ -n "$tray" ]] || return 0
  xwininfo -tree -id "$tray" | awk '/"explorer.exe"/ {
    split($(NF-1), g, /[x+]/); split($NF, o, /\+/); print o[2] + int(g[1] / 2), o[3] + int(g[2] / 2); exit }'
}

# Clicks the tray icon with BUTTON (default 1). Windows takes a second click
# within the double-click time and a few pixels of the first for a double
# click, which the icon does not answer as a click: each click lands 4 pixels
# from the last, as a user's hand would.
_tray_clicks=0
click_tray_icon() {
  local x y
  read -r x y <<<"$(tray_icon)"
  [[ -n "$y" ]] || fail "no tray icon to click"
  _tray_clicks=$((_tray_clicks + 1))
  click_at $((x - 2 + 4 * (_tray_clicks % 2))) "$y" "${1:-1}"
}

# A value of the practice target's report.
report_value() { sed -n "s/^$1=//p" "$WORK/practice.txt" 2>/dev/null | awk 'NR == 1' | tr -d '\r'; }

# Succeeds once the report's KEY is at least N (a whole number).
report_at_least() {
  local v
  v="$(report_value "$1")"
  [[ -n "$v" ]] && ((v >= $2))
}

# Ends the practice target; its last report stays.
stop_practice() {
  wt close BarkeepPractice >/dev/null || true
  wait_for 30 gone BarkeepPractice || fail "the practice target did not close"
}

# Drags with the left button from X0,Y0 to X1,Y1, in steps as a hand would.
# Windows moves a window in a loop of its own that the press starts; the
# pointer moves once that loop runs.
drag() {
  drag_pointer "$1" "$2" "$3" "$4" moving_at "$1" "$2"
  _moved() { ! moving_at "$1" "$2"; }
  wait_for 30 _moved "$3" "$4" || fail "the move did not end at the release"
}

# Drags with the left button from X0,Y0 to X1,Y1 in one movement, as a
# fast hand would: the press, one motion of the pointer and the release,
# each as soon as the last has gone out, none waiting for the program.
drag_at_once() {
  pointer_to "$1" "$2"
  xdotool mousedown 1 && xdotool mousemove "$3" "$4" && xdotool mouseup 1 ||
    fail "xdotool could not drag to $3,$4"
  _moved() { ! moving_at "$1" "$2"; }
  wait_for 30 _moved "$3" "$4" || fail "the move did not end at the release"
}

# A value of config.ini.
ini_value() { sed -n "s/^$1=//p" "$APP/config.ini" | awk 'NR == 1' | tr -d '\r'; }
