#!/usr/bin/env bash
# The game is the window the player chose, never the one under a strip.
# The profile lays the HP strip over the practice target and the CP strip
# over xev beside it:
# - the first Ctrl+L after a start, pressed in the target, makes the target
#   the game: Tab starts monitoring there and F11 reaches it;
# - the target closes with xev in front: HP unticked and ticked again, and
#   the strips hidden and shown again, never make xev the game: no potion
#   key reaches it, and its Tab and Ctrl+S are its own (config.ini unchanged);
# - a new X client started right after the game closed (the server may hand
#   it the closed game's window id) gets no potion key;
# - xev, which has no WM_CLASS, chosen by dropping a strip on it, closed and
#   started again in its place, is the game again by itself.
source "$(dirname "$0")/lib.sh"

: "${GRAB_PROBE:?path of x11_grab_probe}"

held() { ! "$GRAB_PROBE" "$@"; }
given_back() { "$GRAB_PROBE" "$@"; }
# How many presses of keysym $2 (e.g. "0xff09, Tab") the xev named $1 logged.
pressed_in() { grep -A2 '^KeyPress' "$WORK/$1.log" 2>/dev/null | grep -c "(keysym $2)" || true; }
no_potion_key_in() { ! grep -qE '\(keysym 0xffc[789],' "$WORK/$1.log"; }
potion_key_in() { grep -qE '\(keysym 0xffc[789],' "$WORK/$1.log"; }
f11_at_least() { report_at_least presses_F11 "$1"; }
more_than() { (($(pressed_in "$1" "$2") > $3)); }

# xev's keys are its own: Tab and Ctrl+S reach it, config.ini stays as it was,
# and no potion key reaches it while the lost game's strips lie about.
keys_stay_with_xev() {
  local what="$1" tabs esses
  focus "$OTHER"
  wait_for 20 given_back Tab || fail "$what: Barkeep holds Tab with xev in front"
  wait_for 20 given_back ctrl s || fail "$what: Barkeep holds Ctrl+S with xev in front"
  tabs="$(pressed_in xev "0xff09, Tab")" esses="$(pressed_in xev "0x73, s")"
  keys Tab ctrl+s
  wait_for 20 more_than xev "0x73, s" "$esses" || fail "$what: Ctrl+S did not reach xev"
  more_than xev "0xff09, Tab" "$tabs" || fail "$what: Tab did not reach xev"
  cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "$what: config.ini changed"
  holds_for 3 no_potion_key_in xev ||
    fail "$what: a potion key reached xev: $(grep -E 'keysym 0xffc[789]' "$WORK/xev.log" | head -n1)"
}

start_desktop
make_portable
write_profile 50 true true false
# CP over xev (760,560 to 1060,760), HP over the target at 300,200.
sed -i 's/^cp_top=.*/cp_top=400/; s/^cp_left=.*/cp_left=500/' "$APP/config.ini"
start_program xev stdbuf -oL xev -geometry 300x200+760+560 -name other
OTHER_PID=$LAST_PID
wait_window OTHER name '^other$' || fail "xev did not show"
start_practice 300 200 --drain 0,8,0 --seed 7 --markers 50 --paused
start_barkeep
wait_logo

# The first Ctrl+L, in the target.
focus "$TARGET"
keys ctrl+l
wait_for 20 shown TForm1 || fail "Ctrl+L did not show the CP strip"
wait_for 20 held Tab || fail "Barkeep does not hold Tab with the game in front"
start_monitoring_and_drain
wait_for 30 f11_at_least 1 || fail "no F11 reached the game"
no_potion_key_in xev || fail "a potion key reached xev"
screenshot first-load

# The game closes with xev in front.
stop_practice
cp "$APP/config.ini" "$WORK/before.ini"
keys_stay_with_xev "the game closed"
click_panel 16 37
wait_for 20 hidden TForm2 || fail "the HP switch did not hide the strip"
click_panel 16 37
wait_for 20 shown TForm2 || fail "the HP switch did not show the strip again"
keys_stay_with_xev "HP unticked and ticked again"
click_panel 191 37
wait_for 20 hidden TForm1 || fail "the hide-bars picture did not hide the strips"
click_panel 191 37
wait_for 20 shown TForm1 || fail "the show-bars picture did not show the strips"
keys_stay_with_xev "the strips hidden and shown"
screenshot lost

# The game's program again, and Ctrl+L in it (its keys are Barkeep's while
# it is lost): the game. Then it closes and a new client starts in its place.
rm -f "$WORK/practice.txt"
start_practice 300 200 --drain 0,8,0 --seed 9 --markers 50
wait_for 20 held ctrl l || fail "Barkeep does not hold Ctrl+L in the lost game's program"
keys ctrl+l
wait_for 30 f11_at_least 1 || fail "no F11 reached the game laid out again"
closed="$TARGET"
stop_practice
start_program reused stdbuf -oL xev -geometry 300x200+300+200 -name reused
REUSED_PID=$LAST_PID
wait_window REUSED name '^reused$' || fail "the new client's window did not show"
note "the closed game's window $closed, the new client's $REUSED"
focus "$REUSED"
wait_for 20 given_back Tab || fail "Barkeep holds Tab with the new client in front"
holds_for 3 no_potion_key_in reused ||
  fail "a potion key reached the new client: $(grep -E 'keysym 0xffc[789]' "$WORK/reused.log" | head -n1)"

# xev chosen by dropping the HP strip on it (nudged off and back by its tag).
stop_program "$OTHER_PID"
strip="$(visible_window TForm2)"
drag 524 251 544 251 "$strip"
wait_for 20 window_at "$strip" 340 240 || fail "the HP strip is at $(where_is "$strip") after the drag"
drag 544 251 524 251 "$strip"
wait_for 20 window_at "$strip" 320 240 || fail "the HP strip is at $(where_is "$strip") after the drag back"
wait_for 20 potion_key_in reused || fail "no potion key reached xev chosen by the drop"
# Closed and started again in its place: a window with no WM_CLASS, told by
# its executable.
stop_program "$REUSED_PID"
start_program again stdbuf -oL xev -geometry 300x200+300+200 -name again
wait_window AGAIN name '^again$' || fail "xev did not show again"
focus "$AGAIN"
wait_for 30 potion_key_in again || fail "xev started again was not taken back as the game"
screenshot taken-back
echo "PASS"
