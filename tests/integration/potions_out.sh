#!/usr/bin/env bash
# The practice target behaving like a real game: its bars shimmer by up to 3
# colour units and each has a stock of 3 potions. With tolerance=8 Barkeep
# spends no potion on the shimmer; once the stock is gone it asks
# "HP: зелья кончились?" in one notice and keeps pressing, and the tray
# icon's name counts the potions pressed.
source "$(dirname "$0")/lib.sh"

start_desktop tray
make_portable
write_profile 50 false true false
printf '[options]\ntolerance=8\nempty_after=3\n' >>"$APP/config.ini"
# The bars hold still until the test is ready.
start_practice 300 200 --drain 0,8,0 --seed 7 --paused --markers 50 --shimmer 3 --stock 3
start_barkeep

focus "$TARGET"
keys ctrl+l
strip=""
wait_window strip class '^TForm2$' || fail "Ctrl+L did not show the HP strip"
wait_logo
start_monitoring_and_drain

# Three potions, then three presses on the empty stock.
wait_for 90 report_at_least presses_F11 6 ||
  fail "F11 did not reach the target six times (report: $(tr '\n' ' ' <"$WORK/practice.txt"))"
notice=""
wait_window notice class '^BarkeepNotice$' || fail "no \"out of potions?\" notice"
screenshot notice
[[ "$(x_windows class '^BarkeepNotice$' | wc -l)" == 1 ]] || fail "more than one notice"
# The notice leaves the game in front: the presses go on.
wait_for 30 report_at_least presses_F11 8 ||
  fail "the presses stopped with the notice (focus: $(x_focus), report: $(tr '\n' ' ' <"$WORK/practice.txt"))"
icon=""
wait_window icon classname '^barkeep$' || fail "no tray icon"
tip() { xprop -id "$icon" _NET_WM_NAME 2>/dev/null; }
counts_presses() { tip | grep -q '"Barkeep — CP 0 · HP [1-9][0-9]* · MP 0"'; }
wait_for 20 counts_presses || fail "the tray icon's name is $(tip)"
stop_practice

note "$(grep '^summary=F11' "$WORK/practice.txt")"
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
[[ "$(report_value presses_F10)" == 0 && "$(report_value presses_F12)" == 0 ]] ||
  fail "F10 or F12 reached the target"
echo "PASS"
