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

error_box() { xdotool search --onlyvisible --name '^barkeep$' 2>/dev/null | head -n1; }

for dismiss in enter button; do
  focus "$TARGET"
  xdotool key ctrl+s
  wait_for 5 sh -c "xdotool search --onlyvisible --name '^barkeep\$' | grep -q ." ||
    fail "Ctrl+S on a read-only config.ini showed no error box"
  box="$(error_box)"
  screenshot "box-$dismiss"
  cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "the read-only config.ini changed"
  if [[ "$dismiss" == enter ]]; then
    wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $box ]" || fail "the error box has no focus"
    xdotool key Return
  else
    geometry "$box"
    xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 16 - 13)) click 1
  fi
  wait_for 5 sh -c "! xdotool search --onlyvisible --name '^barkeep\$' | grep -q ." ||
    fail "the error box did not close by $dismiss"
done

kill -0 "$BARKEEP_PID" 2>/dev/null || fail "barkeep ended"
focus "$TARGET"
xdotool key ctrl+l
wait_for 5 shown TForm2 || fail "Ctrl+L after the error box did not load the profile"
geometry "$(visible_window TForm2)"
[[ "$X,$Y" == "320,240" ]] || fail "HP strip at $X,$Y after the load"
echo "PASS"
