#!/usr/bin/env bash
# Monitoring against the practice target: Ctrl+L lays the strips over its bars,
# a wheel notch over the HP strip captures the full bar's colour, Tab starts
# monitoring, and F11 reaches the target once HP has drained below the marker
# (50 %) and never before; CP and MP, switched off, get no key.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 false true false
# No usable reference in the file: only the wheel capture below gives one.
sed -i 's/^hp_color=.*/hp_color=hp_kod1/' "$APP/config.ini"
start_practice 300 200 --drain 0,8,0 --seed 7 --duration 60 --markers 50
start_barkeep

focus "$TARGET"
xdotool key ctrl+l
wait_for 5 shown TForm2 || fail "Ctrl+L did not show the HP strip"
geometry "$(visible_window TForm2)"
[[ "$X,$Y" == "320,240" ]] || fail "HP strip at $X,$Y, expected 320,240 over the target's HP bar"
[[ -z "$(visible_window TForm1)" && -z "$(visible_window TForm3)" ]] ||
  fail "strips of switched-off channels are shown"
screenshot loaded

# One notch up and one down over the strip's tag: marker back at 50 %, and
# the reference is the colour of the (still full) bar there.
xdotool mousemove $((320 + 204)) $((240 + 11))
sleep 0.2
xdotool click 4
sleep 0.2
xdotool click 5
sleep 0.3
focus "$TARGET"
xdotool key Tab
sleep 16
screenshot monitoring
stop_practice

presses="$(report_value presses_F11)"
first="$(sed -n 's/^press=F11 at_ms=[0-9]* level=//p' "$WORK/practice.txt" | head -n1)"
lowest="$(report_value hp_lowest)"
note "F11 presses: $presses, first at HP $first %, lowest HP $lowest %"
((presses >= 1)) || fail "no F11 reached the target"
[[ "$(report_value presses_F10)" == 0 && "$(report_value presses_F12)" == 0 ]] ||
  fail "F10 or F12 reached the target"
# Below the marker when the first potion came; never a potion above it before.
awk -v v="$first" 'BEGIN { exit !(v <= 50.5) }' || fail "the first F11 came at HP $first %"
# The bar was held near the marker rather than drained out.
awk -v v="$lowest" 'BEGIN { exit !(v >= 30) }' || fail "HP fell to $lowest %"
# No potion came while HP was still above the marker.
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
echo "PASS"
