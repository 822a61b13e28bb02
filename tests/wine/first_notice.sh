#!/usr/bin/env bash
# The first save after a start: its notice shows above the panel it lies on
# (both centred on the desktop), not hidden under it. The save keeps the
# file it replaces as config.ini.bak, and copying that back brings the
# profile back for Ctrl+L.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 false true false
cp "$APP/config.ini" "$WORK/profile.ini"
start_barkeep
start_practice 300 200 --drain 0 --paused --markers 50
wait_logo

# The notice, 162 x 60, centred on the 1280 x 1024 desktop, inside the panel.
windows
[[ "$(position TForm4)" == 539,470 ]] || fail "the panel is at $(position TForm4), not centred"
snap panel_alone 559 482 162 60
keys ctrl+s
# It shows for 700 ms: look often.
WAIT_STEP=0.02 wait_for 10 differs_from panel_alone ||
  fail "the first notice did not show above the panel"
screenshot notice
saved() { [[ "$(ini_value hp_on)" == false ]]; }
wait_for 30 saved || fail "Ctrl+S wrote no profile"
cmp -s "$APP/config.ini.bak" "$WORK/profile.ini" || fail "config.ini.bak is not the file the save replaced"

# The profile back from the .bak: Ctrl+L lays the HP strip again.
cp "$APP/config.ini.bak" "$APP/config.ini"
wait_for 30 in_front BarkeepPractice || fail "the target is not in front"
keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "the profile from config.ini.bak did not load"
echo PASS
