# shellcheck shell=bash
# Helpers of the end-to-end tests on a virtual X desktop, sourced by the X11
# and the Wine test libraries. desktop_setup NAME makes the test's folder and
# the trap that ends whatever the test started.
#   Hooks a library may define: cleanup_first (runs before the processes are
#   ended), fail_details (prints what helps after a failure).
#   WAIT_STEP: seconds between two polls of wait_for (default 0.1).
#   DESKTOP_TRAY: "tray" to start trayer with every desktop.

desktop_setup() {
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
  ARTIFACTS="${ARTIFACTS:-$WORK}"
  PIDS=()
  trap desktop_cleanup EXIT
}

desktop_cleanup() {
  local i
  if declare -F cleanup_first >/dev/null; then cleanup_first; fi
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    wait "${PIDS[i]}" 2>/dev/null || true
  done
  if [[ "${KEEP_WORK:-0}" != 1 ]]; then
    # A test may leave read-only folders behind.
    chmod -R u+w "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  if declare -F fail_details >/dev/null; then fail_details || true; fi
  if [[ -n "${DISPLAY:-}" ]]; then screenshot failure || true; fi
  exit 1
}

note() { echo "-- $*"; }

# Polls a command until it succeeds, for at least $1 seconds.
wait_for() {
  local end=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
  shift
  while :; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    ((${EPOCHREALTIME/[.,]/} < end)) || return 1
    sleep "${WAIT_STEP:-0.1}"
  done
}

screenshot() {
  mkdir -p "$ARTIFACTS"
  import -window root "$ARTIFACTS/$(basename "$0" .sh)-$1.png" 2>/dev/null
}

# Starts Xvfb on a free display and openbox on it (a few attempts: a display
# can vanish under a busy machine); `tray` also starts trayer.
start_desktop() {
  local attempt fdfile="$WORK/display" xvfb wm
  for attempt in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    # Xvfb writes the display number and a newline once it accepts clients.
    if wait_for 10 sh -c "tail -c1 '$fdfile' | grep -q '^\$'"; then
      DISPLAY=":$(head -n1 "$fdfile")"
      export DISPLAY
      openbox >"$WORK/openbox.log" 2>&1 &
      wm=$!
      if wait_for 10 sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        PIDS+=("$xvfb" "$wm")
        break
      fi
      kill "$wm" 2>/dev/null || true
      wait "$wm" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    ((attempt < 3)) || fail "no desktop (display ${DISPLAY:-none})"
    note "desktop attempt $attempt failed on ${DISPLAY:-no display}, retrying"
  done
  if [[ "${1:-${DESKTOP_TRAY:-}}" == tray ]]; then start_tray; fi
}

start_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
    >>"$WORK/trayer.log" 2>&1 &
  TRAYER_PID=$!
  PIDS+=("$TRAYER_PID")
  wait_for 10 xdotool search --classname '^panel$' || fail "the tray did not start"
}

stop_tray() {
  kill "$TRAYER_PID" 2>/dev/null || true
  wait "$TRAYER_PID" 2>/dev/null || true
}

# A profile in $APP that lays the three strips over the practice target's
# bars: markers at $1 percent, reference colours of full bars, channels on
# or off from $2..$4.
write_profile() {
  local percent="${1:-50}" cp_on="${2:-false}" hp_on="${3:-true}" mp_on="${4:-false}"
  local lvl=$((13 + 2 * percent))
  cat >"$APP/config.ini" <<INI
[cp_hp_mp]
cp_on=$cp_on
hp_on=$hp_on
mp_on=$mp_on
[interval]
cp_int=300
hp_int=300
mp_int=300
[colors]
cp_color=2666475
hp_color=2302925
mp_color=14114605
[coordinate_system]
cp_lvl=$lvl
hp_lvl=$lvl
mp_lvl=$lvl
cp_top=12
cp_left=20
hp_top=40
hp_left=20
mp_top=68
mp_left=20
INI
}
