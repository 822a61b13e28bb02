#!/usr/bin/env bash
# The everyday order: Barkeep first, the game some time later. The practice
# target starts 10 s after the panel showed; Ctrl+L in it lays the HP strip,
# Tab starts monitoring, F11 reaches the target, and a second Ctrl+L loads
# again. With `no-tray` the desktop has no system tray: Wine then shows its
# own tray window, which the window manager focuses, and the same must hold.
source "$(dirname "$0")/lib.sh"

if [[ "${1:-}" == no-tray ]]; then
  DESKTOP_TRAY=""
  TEST_NAME+="-no-tray"
fi

start_desktop
make_portable
write_profile 50 false true false
start_barkeep
panel_shown_us="$(_now_us)"
if [[ -z "$DESKTOP_TRAY" ]]; then
  # Wine's stand-in for the missing tray, with our icon in it.
  wine_tray_shown() {
    windows
    awk -F'\t' '$3 == "Wine System Tray" && $4 == 1 { found = 1 } END { exit !found }' \
      "$WORK/windows.txt"
  }
  wait_for 60 wine_tray_shown || fail "Wine showed no tray window of its own"
fi

# The game is started once 10 s have passed since the panel showed.
ten_seconds_on() { (($(_now_us) - panel_shown_us >= 10000000)); }
wait_for 30 ten_seconds_on
start_practice 300 200 --drain 0,5,0 --seed 7 --paused --markers 50

keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "Ctrl+L did not lay the HP strip at 320,240"
wait_for 30 in_front BarkeepPractice || fail "loading took the focus from the target"

wait_logo
read -r px py <<<"$(panel_point 80 66)"
snap paused "$px" "$py" 40 14
keys Tab
wait_for 30 differs_from paused || fail "Tab in the game did not start monitoring"
keys space
draining() { [[ "$(report_value paused)" == 0 ]]; }
wait_for 30 draining || fail "Space did not reach the target"
wait_for 60 report_at_least presses_F11 1 ||
  fail "no F11 reached the target (report: $(tr '\n' ' ' <"$WORK/practice.txt" 2>/dev/null))"

# A second Ctrl+L loads again: the profile now lays the strip 10 px further right.
sed -i 's/^hp_left=20/hp_left=30/' "$APP/config.ini"
keys ctrl+l
wait_for 30 shown_at TForm2 "330,240" || fail "the second Ctrl+L loaded nothing: $(position TForm2)"
screenshot loaded-again
stop_practice
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
note "F11 presses: $(report_value presses_F11)"
echo PASS
