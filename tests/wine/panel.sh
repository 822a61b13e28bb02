#!/usr/bin/env bash
# The panel's pictures under Wine: the link picture opens the read-me (in the
# program the prefix opens text files with: editor.exe recording it); the
# help picture hides the panel and shows the info window; a right click on
# the tray icon does nothing, a left click brings the panel back, also after
# the tray has been restarted. A close
# request to the panel only hides it; one to the main form ends the program
# and takes the icon away.
source "$(dirname "$0")/lib.sh"
: "${EDITOR_EXE:?path of editor.exe}"

# A Unix path as Wine's Z: drive names it.
z_path() { printf 'Z:%s' "${1//\//\\}"; }

start_desktop
make_portable
# Windows always opens .txt files; in the test prefix, with our recorder.
opened="$WORK/opened.txt"
handler="\"$(z_path "$(realpath "$EDITOR_EXE")")\" --record \"$(z_path "$opened")\" \"%1\""
wine reg add 'HKLM\Software\Classes\.txt' /ve /d barkeep_test_text /f >>"$WORK/reg.log" 2>&1 &&
  wine reg add 'HKLM\Software\Classes\barkeep_test_text\shell\open\command' /ve /d "$handler" /f \
    >>"$WORK/reg.log" 2>&1 || fail "could not associate .txt files with editor.exe"
start_barkeep
windows
panel_at="$(position TForm4)"
icon_shown() { [[ -n "$(tray_icon)" ]]; }
wait_for 30 icon_shown || fail "no icon in the tray"
wait_logo

# Without an address of the project's own, the link opens the read-me beside
# the program in the program Windows opens text files with.
[[ -f "$APP/README-win.txt" ]] || printf 'Barkeep\r\n' >"$APP/README-win.txt"
click_panel 160 72
recorded() { [[ -s "$opened" && -z "$(tail -c1 "$opened")" ]]; } # a whole line
wait_for 60 recorded || fail "the link picture opened nothing (no call of the .txt handler)"
[[ "$(wc -l <"$opened")" -eq 1 ]] || fail "the handler was called more than once: $(cat "$opened")"
asked="$(tr -d '\r\n' <"$opened")"
[[ "$(wine winepath -u "$asked" 2>/dev/null | tr -d '\r')" -ef "$APP/README-win.txt" ]] ||
  fail "the link picture opened '$asked', not README-win.txt beside the program"

click_panel 30 72
wait_for 30 shown TForm5 || fail "the help picture did not show the info window"
wait_for 30 hidden TForm4 || fail "the help picture did not hide the panel"
screenshot help

# A right click on the icon does nothing: no later event of that road can
# tell, so the panel is watched for a while.
click_tray_icon 3
holds_for 3 hidden TForm4 || fail "a right click on the tray icon showed the panel"
click_tray_icon
wait_for 30 shown_at TForm4 "$panel_at" || fail "a click on the tray icon did not bring the panel back at $panel_at"
screenshot back

# The tray restarts while the panel is hidden; the icon comes back and works.
click_panel 30 72
wait_for 30 hidden TForm4 || fail "the help picture did not hide the panel again"
restart_tray
wait_for 30 icon_shown || fail "the icon did not come back to the new tray"
click_tray_icon
wait_for 30 shown_at TForm4 "$panel_at" || fail "the icon in the new tray did not bring the panel back"

# A close request to the panel only hides it: the icon still brings it back.
wt close TForm4 >/dev/null || fail "no panel to close"
wait_for 30 hidden TForm4 || fail "a close request did not hide the panel"
click_tray_icon
wait_for 30 shown_at TForm4 "$panel_at" || fail "closing the panel ended the program"
wt close TForm1 >/dev/null || fail "no main form to close"
wait_for 30 gone TForm4 || fail "closing the main form did not end the program"
icon_gone() { [[ -z "$(tray_icon)" ]]; }
wait_for 30 icon_gone || fail "the tray icon stayed after the end"
echo PASS
