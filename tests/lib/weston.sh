# shellcheck shell=bash
# A Wayland desktop for an end-to-end test: Weston with XWayland, nested in
# an Xvfb of the test's own through Weston's X11 backend (the headless
# backend has no seat, and XTest input crashes XWayland 22 there), drawing
# with pixman (GL through llvmpipe would take a core of its own). Sourced
# after the test's library (tests/integration/lib.sh), whose helpers it uses.
#
#   start_weston   starts both. OUTER is the Xvfb's display, where input goes
#                  in as a user's would; its screen shows Weston's output at
#                  the coordinates of XWayland's root. DISPLAY is the
#                  XWayland display, where the X11 programs under test run.
#   outer FUNCTION|COMMAND...   runs it on the outer display: a user's
#                  pointer and keys (outer click_at X Y, outer keys ctrl+l).
#   screenshot NAME   of Weston's output (XWayland's root has no pixels).

start_weston() {
  start_display
  OUTER="$DISPLAY"
  mkdir -m 700 "$WORK/xdg-run"
  XDG_RUNTIME_DIR="$WORK/xdg-run" start_program weston weston --backend=x11-backend.so \
    --xwayland --socket=wayland-barkeep --width=1024 --height=768 --use-pixman --idle-time=0 \
    --no-config
  # Weston picks XWayland's display and names it in its log.
  _xwayland_named() { grep -q 'xserver listening on display' "$WORK/weston.log"; }
  wait_for 30 _xwayland_named || fail "weston started no XWayland"
  DISPLAY=":$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$WORK/weston.log" |
    head -n1)"
  export DISPLAY
  note "Weston on $OUTER, XWayland on $DISPLAY"
  # XWayland starts with its first client; Weston's window manager is in
  # place once it names itself on the root.
  _xwm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  wait_for 30 _xwm_ready || fail "XWayland or its window manager did not start on $DISPLAY"
}

outer() {
  local -x DISPLAY="$OUTER"
  "$@"
}

# Moves the pointer on the outer display to X,Y and waits until Weston has it
# there too, as XWayland sees it. Weston's window appears under the pointer,
# and until the pointer has left it and come back Weston may not follow the
# motion (its pointer stays where it started): the hand leaves Weston's
# window and comes back until Weston follows.
weston_pointer_to() {
  local x="$1" y="$2"
  _weston_has_pointer() {
    outer xdotool mousemove 1270 1014 mousemove "$x" "$y" >/dev/null 2>&1
    [[ "$(xdotool getmouselocation --shell | head -n2 | tr '\n' ' ')" == "X=$x Y=$y " ]]
  }
  wait_for 20 _weston_has_pointer ||
    fail "Weston's pointer did not follow to $x,$y: $(xdotool getmouselocation --shell | head -n2 | tr '\n' ' ')"
}

screenshot() {
  mkdir -p "$ARTIFACTS"
  DISPLAY="$OUTER" import -window root "$ARTIFACTS/$TEST_NAME-$1.png" 2>/dev/null
}
