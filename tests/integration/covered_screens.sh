#!/usr/bin/env bash
# Screens over the bars: the practice target draws a menu box over them, dims
# its whole picture or blanks it to black, one of them every 4 s while HP
# drains. HP's strip lies with its line starting on the bar's first column.
#   skip   [options] covered=skip: no F11 under any screen, and HP held
#          near its marker through the drain
#   press  no such line: F11 under the screens, as always
# The start's colour comes from a wheel notch, as a user captures it.
# Sourced by covered_skip.sh and covered_press.sh, which set `mode`, so each
# has its own name for its folder and artifacts.
: "${mode:?skip or press}"
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 false true false
# The line's start on the bar's column 0 (the target's bar begins 40 pixels
# into its window); the marker still reads column 100 (50 %).
sed -i -e 's/^hp_left=.*/hp_left=35/' -e 's/^hp_lvl=.*/hp_lvl=98/' "$APP/config.ini"
[[ "$mode" == skip ]] && printf '[options]\ncovered=skip\n' >>"$APP/config.ini"
start_practice 300 200 --drain 0,8,0 --seed 7 --paused --markers 50 --cover 1000 --dim --loading
start_barkeep

focus "$TARGET"
keys ctrl+l
strip=""
wait_window strip class '^TForm2$' || fail "Ctrl+L did not show the HP strip"
wait_for 20 window_at "$strip" 335 240 ||
  fail "HP strip at $(where_is "$strip"), expected 335,240 over the target's HP bar"
wait_logo

# A notch down and one up over the tag: the reference and the start's colour
# taken from the full bar.
notch_down_and_up 335 98

start_monitoring_and_drain
report_text() { tr '\n' ' ' <"$WORK/practice.txt"; }
if [[ "$mode" == skip ]]; then
  # Two of each screen; the report is written at each potion, and potions
  # keep coming between the screens.
  wait_for 120 report_at_least loadings 2 ||
    fail "two rounds of screens did not pass with potions between (report: $(report_text))"
  wait_for 20 report_at_least covers 3 || fail "no potion after the screens (report: $(report_text))"
else
  wait_for 60 report_at_least covered_F11 2 ||
    fail "no F11 came under the screens (report: $(report_text))"
fi
screenshot "$mode"
stop_practice

note "$(grep '^summary=F11' "$WORK/practice.txt"); covers $(report_value covers)," \
  "dims $(report_value dims), loadings $(report_value loadings), lowest HP $(report_value hp_lowest) %"
[[ "$(report_value presses_F10)" == 0 && "$(report_value presses_F12)" == 0 ]] ||
  fail "F10 or F12 reached the target"
if [[ "$mode" == skip ]]; then
  [[ "$(report_value covered_F11)" == 0 ]] ||
    fail "$(report_value covered_F11) F11 presses came under a screen"
  [[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
  # Held near the marker: at most a screen's length of drain below it.
  lowest="$(report_value hp_lowest)"
  awk -v v="$lowest" 'BEGIN { exit !(v >= 25) }' || fail "HP fell to $lowest %"
fi
echo "PASS"
