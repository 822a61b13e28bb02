#!/usr/bin/env bash
# Started from a folder without res/: each sound that cannot be opened is
# reported once, in a stop box with the platform's text, while the panel is
# made; after OK the program goes on, and its cues stay silent.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
rm -rf "$APP/res"
start_wine barkeep ./Barkeep.exe

started() { boxes_shown || shown TForm4; }
box_closed() { ! grep -q "^$1"$'\t' <<<"$(wt boxes)"; }
boxes_seen=0
while :; do
  wait_for 60 started || fail "neither the panel nor an error box showed"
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
  click_at "$x" "$y"
  wait_for 30 box_closed "$box" || fail "the box did not close on OK"
done
((boxes_seen >= 1)) || fail "no error box for the missing sounds"

# The program goes on: panel shown, no taskbar button, hotkeys answered.
wait_for 30 shown TForm4 || fail "the panel is not shown after the boxes"
wait_for 30 hidden BarkeepApplication || fail "the application window is still shown"
start_practice 300 200 --drain 0
keys Tab
keys ctrl+s
wait_for 30 grep -q '^mp_left=' "$APP/config.ini" || fail "Ctrl+S saved nothing after the boxes"
# The tab cue plays before the save, the click cue right after its last key.
# A close request posted now is handled after the save's hotkey, or inside
# the loop of a box a cue raised: once it has hidden the panel, such a box
# would be up.
wt close TForm4 >/dev/null || fail "no panel to close"
wait_for 30 hidden TForm4 || fail "the close request did not hide the panel"
[[ -z "$(wt boxes)" ]] || fail "a cue raised a box: $(wt boxes)"
screenshot after
echo PASS
