#!/usr/bin/env bash
# Profiles under Wine: Ctrl+S writes config.ini beside Barkeep.exe with the
# strips stored relative to the window in front (the practice target), and
# Ctrl+L puts them back relative to wherever that window has moved; through a
# link, Ctrl+S writes the file the link names.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 40 false true true
start_barkeep
start_practice 400 300 --drain 0

keys ctrl+l
wait_for 30 shown_at TForm2 "420,340" || fail "Ctrl+L did not lay the HP strip at 420,340"
wait_for 30 shown_at TForm3 "420,368" || fail "Ctrl+L did not lay the MP strip at 420,368"

# The user moves the game window by 200, 150 (a drag on a spot no strip covers).
drag 720 320 920 470
wait_for 30 shown_at BarkeepPractice "600,450" || fail "the target did not move: $(position BarkeepPractice)"
wait_for 30 in_front BarkeepPractice || fail "the target is not in front after its move"
rm -f "$APP/config.ini"
keys ctrl+s
wait_for 30 test -s "$APP/config.ini" || fail "Ctrl+S wrote no config.ini beside Barkeep.exe"
wait_for 30 grep -q '^mp_left=' "$APP/config.ini" || fail "config.ini is incomplete"
cp "$APP/config.ini" "$ARTIFACTS/profile-config.ini" 2>/dev/null || true

expect() { [[ "$(ini_value "$1")" == "$2" ]] || fail "config.ini: $1=$(ini_value "$1"), expected $2"; }
expect cp_on false
expect hp_on true
expect mp_on true
expect hp_int 300
expect hp_color 2302925
expect hp_lvl 93
# Offsets from the target's new corner (600, 450); the CP strip keeps the
# place the load gave it though it is hidden.
expect hp_left -180
expect hp_top -110
expect mp_left -180
expect mp_top -82
expect cp_left -180
expect cp_top -138

# The game window moves on; a load follows it.
drag 920 470 620 220
wait_for 30 shown_at BarkeepPractice "300,200" || fail "the target did not move: $(position BarkeepPractice)"
keys ctrl+l
wait_for 30 shown_at TForm2 "120,90" || fail "Ctrl+L put the HP strip at $(position TForm2), not 120,90"
wait_for 30 shown_at TForm3 "120,118" || fail "Ctrl+L put the MP strip at $(position TForm3), not 120,118"
screenshot reloaded

# config.ini as a link to a file not made yet (Wine shows a Unix link as a plain
# file): Ctrl+S makes that file and the link stays a link.
mkdir -p "$WORK/profiles"
rm -f "$APP/config.ini"
ln -s "$WORK/profiles/game.ini" "$APP/config.ini"
keys ctrl+s
wait_for 10 grep -q '^mp_left=' "$WORK/profiles/game.ini" ||
  fail "Ctrl+S did not write the file config.ini links to"
[[ -L "$APP/config.ini" ]] || fail "Ctrl+S replaced the link config.ini by a plain file"
echo PASS
