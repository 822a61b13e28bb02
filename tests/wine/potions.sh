#!/usr/bin/env bash
# The whole road under Wine: Ctrl+L over the practice target lays the HP
# strip on its HP bar; the strip shows on top, yet the pixel beside its
# marker is the target's own (colour key); Tab starts monitoring and the
# target receives F11 only once its HP has drained below the marker.
source "$(dirname "$0")/lib.sh"

readonly HP_FILL=2302925 HP_EMPTY=3551280 # the target's rgb(205,35,35), rgb(48,48,54)

start_desktop
make_portable
write_profile 50 false true false
start_barkeep
# HP drains fast, CP and MP not at all: only F11 is ever due. The bars hold
# still until the test is ready: a busy machine can take any time to get there.
start_practice 300 200 --drain 0,5,0 --seed 7 --paused

keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "Ctrl+L did not lay the HP strip at 320,240"
windows
! visible TForm1 || fail "the CP strip is shown, its channel is off"
! visible TForm3 || fail "the MP strip is shown, its channel is off"
in_front BarkeepPractice || fail "loading took the focus from the target"

# The strip's channel tag covers the bar; beside the marker the bar shows through.
tag="$(pixel $((320 + 200)) $((240 + 8)))"
[[ "$tag" != "$HP_FILL" && "$tag" != "$HP_EMPTY" ]] || fail "the strip is not drawn over the target ($tag)"
sample="$(pixel $((320 + 113 + 7)) $((240 + 10)))"
[[ "$sample" == "$HP_FILL" ]] || fail "the pixel beside the marker is $sample, not the target's HP bar"
screenshot loaded

# Tab starts monitoring: the panel's monitoring picture changes once the
# logo has gone.
wait_logo
read -r px py <<<"$(panel_point 80 66)"
snap paused "$px" "$py" 40 14
keys Tab
wait_for 30 differs_from paused || fail "Tab did not start monitoring"
in_front BarkeepPractice || fail "the target lost the focus"
# Space lets the bars drain; the report notes it.
keys space
draining() { [[ "$(report_value paused)" == 0 ]]; }
wait_for 30 draining || fail "Space did not reach the target"
# Each potion refreshes the target's report; wait for the first F11.
wait_for 60 report_at_least presses_F11 1 ||
  fail "no F11 reached the target (report: $(tr '\n' ' ' <"$WORK/practice.txt" 2>/dev/null))"
screenshot monitoring
stop_practice

[[ "$(report_value presses_F10)" == 0 ]] || fail "F10 reached the target"
[[ "$(report_value presses_F12)" == 0 ]] || fail "F12 reached the target"
# The first press came once HP was below the marker (50 %, one column of
# slack), and soon enough to keep it from draining far below.
first="$(sed -n 's/^press=F11 .* level=//p' "$WORK/practice.txt" | awk 'NR == 1' | tr -d '\r')"
awk -v l="$first" 'BEGIN { exit !(l < 51) }' || fail "the first F11 came at HP $first %, above the marker"
lowest="$(report_value hp_lowest)"
awk -v l="$lowest" 'BEGIN { exit !(l >= 35) }' || fail "HP fell to $lowest % before F11 came"
echo "F11 presses: $(report_value presses_F11), lowest HP $(report_value hp_lowest) %"
echo PASS
