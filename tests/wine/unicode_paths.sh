#!/usr/bin/env bash
# Barkeep unpacked into a folder named in Cyrillic and CJK, on an English
# Windows (ANSI code page 1252, where neither script has a character): the
# sounds open, Ctrl+S writes config.ini there and Ctrl+L reads it back, and a
# refused save names the folder right. Started from another folder, the sounds
# are found beside the program; a res/ folder in the current folder comes first.
source "$(dirname "$0")/lib.sh"

# Run under LANG=en_US.UTF-8 (with LOCPATH where prefix.sh made that locale).
[[ "$LANG" == en_US.UTF-8 && "$(locale charmap 2>/dev/null)" == UTF-8 ]] ||
  fail "not under the en_US.UTF-8 locale (LANG=$LANG, LOCPATH=${LOCPATH:-})"

start_desktop
readonly FOLDER="Мои программы/资料"
make_portable "$WORK/$FOLDER"
[[ "$(wt acp)" == 1252 ]] || fail "the ANSI code page is $(wt acp), not 1252"

box_shown() { [[ -n "$(wt boxes)" ]]; }
no_box() { ! box_shown; }
started() { box_shown || shown TForm4; }
# Starts Barkeep.exe (path $2) from folder $1 and waits for the panel, or a box.
start_in() {
  STARTED=$SECONDS
  (cd "$1" && exec wine "$2") >"$WORK/barkeep.log" 2>&1 &
  PIDS+=($!)
  wait_for 40 started || fail "neither the panel nor an error box showed"
}
quit_barkeep() {
  wt close TForm1 >/dev/null || fail "no main form to close"
  wait_for 20 gone TForm4 || fail "Barkeep did not end"
}

# Started from its own folder: no box, so both sounds opened.
write_profile 40 false true true
start_in "$APP" ./Barkeep.exe
box_shown && fail "a box at start-up: $(wt boxes)"
start_practice 400 300 --drain 0

# Ctrl+L reads the config.ini in the folder.
keys ctrl+l
wait_for 10 shown_at TForm2 "420,340" || fail "Ctrl+L did not lay the HP strip at 420,340"
wait_for 10 shown_at TForm3 "420,368" || fail "Ctrl+L did not lay the MP strip at 420,368"

# Ctrl+S writes config.ini there, and Ctrl+L reads back what it wrote.
rm "$APP/config.ini"
keys ctrl+s
wait_for 10 grep -q '^mp_left=' "$APP/config.ini" || fail "Ctrl+S wrote no config.ini in $FOLDER"
box_shown && fail "a box after Ctrl+S: $(wt boxes)"
[[ "$(ini_value hp_left)" == 20 && "$(ini_value hp_top)" == 40 ]] ||
  fail "config.ini: hp_left=$(ini_value hp_left) hp_top=$(ini_value hp_top), expected 20 and 40"
sed -i 's/^hp_top=40/hp_top=100/' "$APP/config.ini"
keys ctrl+l
wait_for 10 shown_at TForm2 "420,400" || fail "Ctrl+L put the HP strip at $(position TForm2), not 420,400"

# A refused save names the file in the error box, letters and all.
chmod a-w "$APP/config.ini"
keys ctrl+s
wait_for 10 box_shown || fail "no error box for the read-only config.ini"
IFS=$'\t' read -r _ _ text okx oky <<<"$(wt boxes | awk 'NR == 1')"
note "box: $text"
[[ "$text" == *'\Мои программы\资料\'*'\config.ini.' ]] || fail "box text '$text'"
screenshot box
xdotool mousemove "$okx" "$oky" click 1
wait_for 10 no_box || fail "the box did not close on OK"
stop_practice
quit_barkeep

# Started from another folder: the sounds beside the program open.
OTHER="$WORK/другая папка 其他"
mkdir -p "$OTHER"
start_in "$OTHER" "$APP/Barkeep.exe"
box_shown && fail "a box when started from another folder: $(wt boxes)"
quit_barkeep

# A res/ folder in the current folder is looked in first: its broken tab.wav
# is reported, and the click sound, not there, still opens beside the program.
mkdir -p "$OTHER/res"
echo "not a wave" >"$OTHER/res/tab.wav"
start_in "$OTHER" "$APP/Barkeep.exe"
boxes_seen=0
while box_shown; do
  boxes_seen=$((boxes_seen + 1))
  ((boxes_seen == 1)) || fail "more than one box: $(wt boxes)"
  IFS=$'\t' read -r box _ text okx oky <<<"$(wt boxes | awk 'NR == 1')"
  note "box: $text"
  xdotool mousemove "$okx" "$oky" click 1
  box_closed() { ! grep -q "^$box"$'\t' <<<"$(wt boxes)"; }
  wait_for 10 box_closed || fail "the box did not close on OK"
  wait_for 40 started || fail "neither the panel nor another box showed"
done
((boxes_seen == 1)) || fail "no box for the broken res/tab.wav in the current folder"
wait_for 10 shown TForm4 || fail "the panel is not shown after the box"
quit_barkeep
echo PASS
