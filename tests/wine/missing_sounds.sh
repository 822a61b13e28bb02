#!/usr/bin/env bash
# Started from a folder without res/: each sound that cannot be opened is
# reported once, in a stop box with the platform's text, while the panel is
# made; after OK the program goes on, and its cues stay silent.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
rm -rf "$APP/res"
(cd "$APP" && exec wine ./Barkeep.exe) >"$WORK/barkeep.log" 2>&1 &
PIDS+=($!)

box_shown() { [[ -n "$(wt boxes)" ]]; }
started() { box_shown || shown TForm4; }
box_closed() { ! grep -q "^$1"$'\t' <<<"$(wt boxes)"; }
boxes_seen=0
while :; do
  wait_for 40 started || fail "neither the panel nor an error box showed"
  line="$(wt boxes | awk 'NR == 1')"
  [[ -n "$line" ]] || break
  boxes_seen=$((boxes_seen + 1))
  ((boxes_seen <= 2)) || fail "more than one box per sound: $line"
  IFS=$'\t' read -r box title text x y <<<"$line"
  note "box $boxes_seen: $title: $text"
  [[ "$title" == Barkeep ]] || fail "box title '$title'"
  [[ "$text" =~ [Ff]ile && "$text" =~ (not|cannot|Cannot) ]] || fail "box text '$text' does not name the missing file"
  [[ "$text" != *..  ]] || fail "box text '$text' ends in two full stops"
  ((boxes_seen > 1)) || screenshot box
  xdotool mousemove "$x" "$y" click 1
  wait_for 10 box_closed "$box" || fail "the box did not close on OK"
done
((boxes_seen >= 1)) || fail "no error box for the missing sounds"

# The program goes on: panel shown, no taskbar button, hotkeys answered.
wait_for 10 shown TForm4 || fail "the panel is not shown after the boxes"
wait_for 10 hidden BarkeepApplication || fail "the application window is still shown"
start_practice 300 200 --drain 0
keys Tab
sleep 1
keys ctrl+s
wait_for 10 test -s "$APP/config.ini" || fail "Ctrl+S saved nothing after the boxes"
sleep 1
[[ -z "$(wt boxes)" ]] || fail "a cue raised a box: $(wt boxes)"
screenshot after
echo PASS
