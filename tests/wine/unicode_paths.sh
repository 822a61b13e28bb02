#!/usr/bin/env bash
# Barkeep unpacked into a folder named in Cyrillic and CJK, on an English
# Windows (ANSI code page 1252, where neither script has a letter): the
# sounds open, Ctrl+S writes config.ini there and Ctrl+L reads it back, and a
# refused save names the folder right. Started from another folder, the sounds
# are found beside the program; a res/ folder in the current folder comes first.
source "$(dirname "$0")/lib.sh"

# Run under LANG=en_US.UTF-8 (LOCPATH names where prefix.sh made that locale).
[[ "$LANG" == en_US.UTF-8 && "$(locale charmap 2>/dev/null)" == UTF-8 ]] ||
  fail "not under the en_US.UTF-8 locale (LANG=$LANG, LOCPATH=${LOCPATH:-})"

start_desktop
readonly FOLDER="Мои программы/资料"
make_portable "$WORK/$FOLDER"
[[ "$APP" == "$WORK/$FOLDER/"* ]] || fail "unpacked into $APP"
[[ "$(wt acp)" == 1252 ]] || fail "the ANSI code page is $(wt acp), not 1252"

started() { boxes_shown || shown TForm4; }
no_box() { ! boxes_shown; }
# Starts Barkeep.exe (path $2) from folder $1; waits for the panel or a box.
start_in() {
  # shellcheck disable=SC2016
  start_program barkeep sh -c 'cd "$1" && exec wine "$2"' sh "$1" "$2"
  wait_for 60 started || fail "neither the panel nor an error box showed"
}
# The main form's close ends the program.
quit_barkeep() {
  wt close TForm1 >/dev/null || fail "no main form to close"
  wait_for 30 gone TForm4 || fail "Barkeep did not end"
}

# Started from its own folder. The sounds open in the panel's making, before
# it shows: a panel and no box means both opened.
write_profile 40 false true true
start_in "$APP" ./Barkeep.exe
no_box || fail "a box at start-up: $(wt boxes)"
start_practice 400 300 --drain 0 --paused

# Ctrl+L reads the config.ini in the folder.
keys ctrl+l
wait_for 30 shown_at TForm2 "420,340" || fail "Ctrl+L did not lay the HP strip at 420,340"
wait_for 30 shown_at TForm3 "420,368" || fail "Ctrl+L did not lay the MP strip at 420,368"

# Ctrl+S writes config.ini there, and Ctrl+L reads back what it wrote.
rm "$APP/config.ini"
keys ctrl+s
wait_for 30 grep -q '^mp_left=' "$APP/config.ini" || fail "Ctrl+S wrote no config.ini in $FOLDER"
[[ "$(ini_value hp_left)" == 20 && "$(ini_value hp_top)" == 40 ]] ||
  fail "config.ini: hp_left=$(ini_value hp_left) hp_top=$(ini_value hp_top), expected 20 and 40"
sed -i 's/^hp_top=40/hp_top=100/' "$APP/config.ini"
keys ctrl+l
wait_for 30 shown_at TForm2 "420,400" || fail "Ctrl+L put the HP strip at $(position TForm2), not 420,400"
no_box || fail "a box after Ctrl+S and Ctrl+L: $(wt boxes)"

# A refused save names the file in the error box, letters and all.
chmod a-w "$APP/config.ini"
keys ctrl+s
wait_for 30 boxes_shown || fail "no error box for the read-only config.ini"
IFS=$'\t' read -r _ _ text okx oky <<<"$(wt boxes | awk 'NR == 1')"
note "box: $text"
[[ "$text" == *'\Мои программы\资料\'*'\config.ini.' ]] || fail "box text '$text'"
screenshot box
click_at "$okx" "$oky"
wait_for 30 no_box || fail "the box did not close on OK"
stop_practice
quit_barkeep

# Started from another folder: the sounds beside the program open.
other="$WORK/другая папка 其他"
mkdir -p "$other"
start_in "$other" "$APP/Barkeep.exe"
no_box || fail "a box when started from another folder: $(wt boxes)"
quit_barkeep

# A res/ folder in the current folder is looked in first: its broken tab.wav
# is reported, and the click sound, not there, still opens beside the program.
mkdir -p "$other/res"
echo "not a wave" >"$other/res/tab.wav"
start_in "$other" "$APP/Barkeep.exe"
boxes_seen=0
while boxes_shown; do
  boxes_seen=$((boxes_seen + 1))
  ((boxes_seen == 1)) || fail "more than one box: $(wt boxes)"
  IFS=$'\t' read -r box _ text okx oky <<<"$(wt boxes | awk 'NR == 1')"
  note "box: $text"
  click_at "$okx" "$oky"
  box_closed() { ! grep -q "^$box"$'\t' <<<"$(wt boxes)"; }
  wait_for 30 box_closed || fail "the box did not close on OK"
  wait_for 60 started || fail "neither the panel nor another box showed"
done
((boxes_seen == 1)) || fail "no box for the broken res/tab.wav in the current folder"
quit_barkeep
echo PASS
