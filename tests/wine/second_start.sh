#!/usr/bin/env bash
# Bringing our windows forward under Wine. With the practice target in front
# and the panel hidden (a close request only hides it), a click on the tray
# icon brings the panel back in front; a second Barkeep.exe ends at once and
# the first panel comes back in front. The application window's restore
# command shows the main window again (hidden by a load with CP off) and
# brings the panel forward, without showing the application window.
source "$(dirname "$0")/lib.sh"

# The target's numbers, clear of every window of ours.
target_click() {
  click_at 650 225
  wait_for 30 in_front BarkeepPractice || fail "the target did not come to the front"
}
hide_panel() {
  wt close TForm4 >/dev/null || fail "no panel to close"
  wait_for 30 hidden TForm4 || fail "a close request did not hide the panel"
}

start_desktop
make_portable
write_profile 50 false true false
start_barkeep
start_practice 300 200 --drain 0
hide_panel
wait_for 30 in_front BarkeepPractice || fail "the target is not in front"
icon_there() { [[ -n "$(tray_icon)" ]]; }
wait_for 30 icon_there || fail "no icon in the tray"
click_tray_icon
wait_for 30 shown TForm4 || fail "a click on the tray icon did not show the panel"
wait_for 30 in_front TForm4 || fail "the panel shown from the tray is not in front: $(foreground)"

target_click
hide_panel
start_wine second ./Barkeep.exe
second=$LAST_PID
ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for 60 ended || fail "the second Barkeep.exe did not end"
wait_for 30 shown TForm4 || fail "the first panel did not come back"
wait_for 30 in_front TForm4 || fail "the first panel is not in front: $(foreground)"
windows
panels="$(awk -F'\t' '$2 == "TForm4"' "$WORK/windows.txt" | wc -l)"
[[ "$panels" == 1 ]] || fail "$panels panels exist"
screenshot second

# A load with CP off hides the main window; the restore command shows it
# again and brings the panel forward.
target_click
keys ctrl+l
wait_for 30 hidden TForm1 || fail "a load with CP off did not hide the main window"
wt restore BarkeepApplication >/dev/null || fail "no application window"
wait_for 30 shown TForm1 || fail "the restore command did not show the main window"
wait_for 30 in_front TForm4 || fail "the restore command did not bring the panel forward"
windows
app_shown="$(awk -F'\t' '$2 == "BarkeepApplication" && $11 == "Barkeep.exe" { print $4 }' \
  "$WORK/windows.txt")"
[[ "$app_shown" == 0 ]] || fail "the restore command showed the application window (a taskbar button)"
echo PASS
