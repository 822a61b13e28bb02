#!/usr/bin/env bash
# The Notepad case under Wine: the practice target is the game (the CP and HP
# strips lie over it, monitoring on) and Notepad is beside it. In Notepad,
# Tab, Ctrl+S and Esc are Notepad's: "x Tab y Tab z" types with its tabs,
# Ctrl+S opens its Save dialog, Esc closes it, and config.ini stays as it
# was. While CP is below its marker behind Notepad no F10 reaches Notepad (its
# menu would take the next letter). Back in the game the potions come again,
# none wasted.
source "$(dirname "$0")/lib.sh"

readonly CP_EMPTY=3551280 # the target's rgb(48,48,54)
readonly CP_X=$((320 + 113 + 7)) CP_Y=$((212 + 10)) # beside the CP marker at 50 %

# Barkeep follows the window in front by its events: wait until it has given
# a combination back (MODS VK, as RegisterHotKey takes them).
given_back() { wt hotkey "$1" "$2" >/dev/null; }
notepad_text_is() { [[ "$(wt text Notepad)" == "$1" ]]; }
save_dialog() { wt boxes | grep -q $'\tSave As\t'; }
no_save_dialog() { ! save_dialog; }
cp_drained() { [[ "$(pixel "$CP_X" "$CP_Y")" == "$CP_EMPTY" ]]; }
# The target writes its report at its first potion.
f10_count() {
  local n
  n="$(report_value presses_F10 || true)"
  echo "${n:-0}"
}

start_desktop
make_portable
write_profile 50 true true false
start_barkeep
# CP drains fast and is soon below its marker; HP slower.
start_practice 300 200 --drain 6,4,0 --seed 7 --markers 50
keys ctrl+l
wait_for 10 shown_at TForm1 "320,212" || fail "Ctrl+L did not lay the CP strip at 320,212"
keys Tab
cp "$APP/config.ini" "$WORK/before.ini"

(cd "$WORK" && exec wine notepad) >"$WORK/notepad.log" 2>&1 &
PIDS+=($!)
wait_for 30 in_front Notepad || fail "Notepad did not come to the front"
# Beside the target, clear of the strips.
notepad_x="$(xdotool search --sync --onlyvisible --name 'Notepad' | head -n1)"
xdotool windowsize --sync "$notepad_x" 420 300 windowmove --sync "$notepad_x" 760 420
wait_for 10 in_front Notepad || fail "Notepad lost the front while moving"
for combo in "2 83" "2 76" "0 9" "0 27"; do
  # shellcheck disable=SC2086
  wait_for 10 given_back $combo || fail "Barkeep still holds $combo with Notepad in front"
done

keys x Tab y Tab z
wait_for 10 notepad_text_is 'x\ty\tz' || fail "Notepad shows '$(wt text Notepad)' after x Tab y Tab z"
keys ctrl+s
wait_for 10 save_dialog || fail "Ctrl+S opened no Save dialog in Notepad"
screenshot save-dialog
keys Escape
wait_for 10 no_save_dialog || fail "Esc did not close Notepad's Save dialog"
cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "Ctrl+S in Notepad changed config.ini"

# CP drains below its marker behind Notepad: for five potion periods no F10
# reaches Notepad, whose menu would then take the next letter.
wait_for 30 cp_drained || fail "CP did not drain below its marker"
before="$(f10_count)"
sleep 1.5
keys w
wait_for 10 notepad_text_is 'x\ty\tzw' || fail "Notepad shows '$(wt text Notepad)': did F10 open its menu?"

# The game again (a click on its numbers, clear of the strips): potions come.
xdotool mousemove 650 290 click 1
wait_for 10 in_front BarkeepPractice || fail "the target did not come to the front"
more_f10() { (($(f10_count) > before)); }
wait_for 15 more_f10 || fail "no F10 reached the target once it was back in front"
screenshot back
stop_practice

note "F10 presses: $(f10_count) (wasted $(report_value wasted_F10)), F11: $(report_value presses_F11) (wasted $(report_value wasted_F11))"
[[ "$(report_value wasted_F10)" == 0 ]] || fail "$(report_value wasted_F10) F10 presses were wasted"
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
[[ "$(report_value presses_F12)" == 0 ]] || fail "F12 reached the target"
echo PASS
