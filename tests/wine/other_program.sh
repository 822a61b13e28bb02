#!/usr/bin/env bash
# Another program under Wine: the practice target is the game (the CP and HP
# strips lie over it, monitoring on) and an editor is beside it (editor.exe,
# ours: a menu bar and an edit control, as Notepad has). In the editor, Tab,
# Ctrl+S and Esc are the editor's: "x Tab y Tab z" types with its tabs,
# Ctrl+S opens its Save dialog, Esc closes it, and config.ini stays as it
# was. While CP is below its marker behind the editor no F10 reaches it (its
# menu would take the next letter). Back in the game the potions come again,
# none wasted.
source "$(dirname "$0")/lib.sh"
: "${EDITOR_EXE:?path of editor.exe}"
EDITOR_EXE="$(realpath "$EDITOR_EXE")"

readonly CP_EMPTY=3551280 # the target's rgb(48,48,54)
readonly CP_X=$((320 + 113 + 7)) CP_Y=$((212 + 10)) # beside the CP marker at 50 %

# Barkeep follows the window in front by its events: wait until it has given
# a combination back (MODS VK, as RegisterHotKey takes them).
given_back() { wt hotkey "$1" "$2" >/dev/null; }
editor_text_is() { [[ "$(wt text TestEditor)" == "$1" ]]; }
save_dialog() { wt boxes | grep -q $'\tSave As\t'; }
no_save_dialog() { ! save_dialog; }
cp_drained() { [[ "$(pixel "$CP_X" "$CP_Y")" == "$CP_EMPTY" ]]; }
# Keys reach Wine only through the X window that has the input focus.
x_focus_on() { xprop -id "$(x_focus)" WM_CLASS 2>/dev/null | grep -qi "\"$1\""; }
more_f10() { report_at_least presses_F10 $((before + 1)); }

start_desktop
make_portable
write_profile 50 true true false
start_barkeep
# CP drains fast once Space lets it, and is soon below its marker; HP slower.
start_practice 300 200 --drain 6,4,0 --seed 7 --markers 50 --paused
keys ctrl+l
wait_for 30 shown_at TForm1 "320,212" || fail "Ctrl+L did not lay the CP strip at 320,212"
keys Tab space
draining() { [[ "$(report_value paused)" == 0 ]]; }
wait_for 30 draining || fail "Space did not start the practice target's drain"
cp "$APP/config.ini" "$WORK/before.ini"

start_wine editor "$EDITOR_EXE"
wait_for 60 shown TestEditor || fail "the editor did not show"
wait_window editor_x name 'Editor$' || fail "the editor's X window did not show"
# Beside the target, clear of the strips.
xdotool windowsize --sync "$editor_x" 420 300 windowmove --sync "$editor_x" 760 420
wait_for 30 in_front TestEditor || fail "the editor is not in front"
wait_for 30 x_focus_on editor.exe || fail "the editor did not get the X input focus"
for combo in "2 83" "2 76" "0 9" "0 27"; do
  # shellcheck disable=SC2086
  wait_for 30 given_back $combo || fail "Barkeep still holds $combo with the editor in front"
done

keys x Tab y Tab z
wait_for 30 editor_text_is 'x\ty\tz' || fail "the editor shows '$(wt text TestEditor)' after x Tab y Tab z"
keys ctrl+s
wait_for 30 save_dialog || fail "Ctrl+S opened no Save dialog in the editor"
screenshot save-dialog
keys Escape
wait_for 30 no_save_dialog || fail "Esc did not close the editor's Save dialog"
cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "Ctrl+S in the editor changed config.ini"

# CP drains below its marker behind the editor: for some six potion periods no
# F10 reaches the editor, whose menu would then take the next letter.
wait_for 60 cp_drained || fail "CP did not drain below its marker"
before="$(report_value presses_F10)"
before="${before:-0}"
_menu_closed() { [[ "$(wt gui | cut -f1)" != *4* ]]; }
holds_for 2 _menu_closed || fail "the editor's menu opened: an F10 reached it"
keys w
wait_for 30 editor_text_is 'x\ty\tzw' || fail "the editor shows '$(wt text TestEditor)': did F10 open its menu?"

# The game again (a click on its numbers, clear of the strips): potions come.
click_at 650 290
wait_for 30 in_front BarkeepPractice || fail "the target did not come to the front"
wait_for 30 more_f10 || fail "no F10 reached the target once it was back in front"
screenshot back
stop_practice

note "F10 presses: $(report_value presses_F10) (wasted $(report_value wasted_F10), late" \
  "$(report_value late_F10)), F11: $(report_value presses_F11) (wasted $(report_value wasted_F11))"
[[ "$(report_value wasted_F10)" == 0 ]] || fail "$(report_value wasted_F10) F10 presses were wasted"
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
[[ "$(report_value presses_F12)" == 0 ]] || fail "F12 reached the target"
echo PASS
