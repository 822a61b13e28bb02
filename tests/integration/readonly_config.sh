#!/usr/bin/env bash
# A config.ini that cannot be written: Ctrl+S shows the error box and leaves
# the file as it was; Enter or the OK button closes the box and the program
# goes on (Ctrl+L still loads the profile).
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 false true false
cp "$APP/config.ini" "$WORK/before.ini"
if [[ "$(id -u)" == 0 ]]; then
  # Permissions do not stop root: run the program as nobody instead.
  command -v setpriv >/dev/null || fail "setpriv is needed to test as root"
  chmod 755 "$WORK" "$APP"
  chmod 644 "$APP/config.ini"
  RUN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod 444 "$APP/config.ini"
  chmod 555 "$APP"
fi
start_practice 300 200 --drain 0
start_barkeep

for dismiss in enter button; do
  focus "$TARGET"
  keys ctrl+s
  # The box is looked at only once it is mapped and steady, then by its id.
  wait_error_box box
  screenshot "box-$dismiss"
  cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "the read-only config.ini changed"
  if [[ "$dismiss" == enter ]]; then
    box_focused() { [[ "$(xdotool getactivewindow)" == "$box" && "$(x_focus)" == "$box" ]]; }
    wait_for 20 box_focused || fail "the error box has no focus"
    keys Return
  else
    geometry "$box"
    click_at $((X + WIDTH / 2)) $((Y + HEIGHT - 16 - 13))
  fi
  wait_no_window name '^barkeep$' || fail "the error box did not close by $dismiss"
done

kill -0 "$BARKEEP_PID" 2>/dev/null || fail "barkeep ended"
focus "$TARGET"
keys ctrl+l
wait_for 20 shown TForm2 || fail "Ctrl+L after the error box did not load the profile"
wait_for 20 window_at "$(visible_window TForm2)" 320 240 ||
  fail "HP strip at $(where_is "$(visible_window TForm2)") after the load"
echo "PASS"
