# shellcheck shell=bash
# A Wayland desktop for an end-to-end test: Weston with XWayland, nested in
# an Xvfb of the test's own through Weston's X11 backend (the headless
# backend has no seat, and XTest input crashes XWayland 22 there), drawing
# with pixman (GL through llvmpipe would take a core of its own). Sourced
# after the test's library (tests/integration/lib.sh).
#
#   start_weston   starts both; OUTER is the Xvfb's display, where input goes
#                  in as a user's would (its screen shows Weston's output at
#                  the same coordinates as XWayland's root); DISPLAY is the
#                  XWayland display the X11 programs under test use.
#   outer CMD...   runs CMD on the outer display (xdotool, import).

start_weston() {
  local fdfile="$WORK/outer-display"
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  # Xvfb writes the display number and a newline once it takes clients.
  _outer_ready() { [[ "$(tail -c1 "$fdfile" | od -An -c | tr -d ' ')" == '\n' ]]; }
  wait_for 30 _outer_ready || fail "Xvfb gave no display"
  OUTER=":$(head -n1 "$fdfile")"
  mkdir -m 700 "$WORK/xdg-run"
  XDG_RUNTIME_DIR="$WORK/xdg-run" DISPLAY="$OUTER" weston --backend=x11-backend.so --xwayland \
    --socket=wayland-barkeep --width=1024 --height=768 --use-pixman --idle-time=0 --no-config \
    --log="$WORK/weston.log" >"$WORK/weston-out.log" 2>&1 &
  PIDS+=($!)
  # Weston picks XWayland's display and names it in its log.
  wait_for 30 grep -q 'xserver listening on display' "$WORK/weston.log" ||
    fail "weston started no XWayland"
  DISPLAY=":$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$WORK/weston.log" |
    head -n1)"
  export DISPLAY
  note "Weston on $OUTER, XWayland on $DISPLAY"
  # XWayland starts with its first client; Weston's window manager is in
  # place once it names itself on the root.
  _xwm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  wait_for 30 _xwm_ready || fail "XWayland or its window manager did not start on $DISPLAY"
}

outer() { DISPLAY="$OUTER" "$@"; }
