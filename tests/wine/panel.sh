#!/usr/bin/env bash
# The panel's pictures under Wine: the link picture opens its page in the
# browser; the help picture hides the panel and shows the info window; a
# right click on the tray icon does nothing, a left click brings the panel
# back, also after the tray has been restarted. A close
# request to the panel only hides it; one to the main form ends the program
# and takes the icon away.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
# The browser the shell starts for a page: it only notes the address.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened.txt"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
start_barkeep
windows
panel_at="$(position TForm4)"
icon="$(tray_icon)"
[[ -n "$icon" ]] || fail "no icon in the tray"
wait_logo

click_panel 160 72
wait_for 15 test -s "$WORK/opened.txt" || fail "the link picture opened no page"
[[ "$(cat "$WORK/opened.txt")" == "https://barkeep.example.org/community" ]] ||
  fail "the link picture opened $(cat "$WORK/opened.txt")"

click_panel 30 72
wait_for 10 shown TForm5 || fail "the help picture did not show the info window"
wait_for 10 hidden TForm4 || fail "the help picture did not hide the panel"
screenshot help

# shellcheck disable=SC2086
xdotool mousemove $icon
sleep 0.3
xdotool click 3
sleep 1
hidden TForm4 || fail "a right click on the tray icon showed the panel"
xdotool click 1
wait_for 10 shown_at TForm4 "$panel_at" || fail "a click on the tray icon did not bring the panel back at $panel_at"
screenshot back

# The tray restarts while the panel is hidden; the icon comes back and works.
click_panel 30 72
wait_for 10 hidden TForm4 || fail "the help picture did not hide the panel again"
restart_tray
icon_back() { [[ -n "$(tray_icon)" ]]; }
wait_for 10 icon_back || fail "the icon did not come back to the new tray"
icon="$(tray_icon)"
# shellcheck disable=SC2086
xdotool mousemove $icon click 1
wait_for 10 shown_at TForm4 "$panel_at" || fail "the icon in the new tray did not bring the panel back"

wt close TForm4 >/dev/null || fail "no panel to close"
wait_for 10 hidden TForm4 || fail "a close request did not hide the panel"
sleep 1
shown TForm1 || fail "closing the panel ended the program"
wt close TForm1 >/dev/null || fail "no main form to close"
wait_for 10 gone TForm4 || fail "closing the main form did not end the program"
icon_gone() { [[ -z "$(tray_icon)" ]]; }
wait_for 10 icon_gone || fail "the tray icon stayed after the end"
echo PASS
