#!/usr/bin/env bash
# Start-up under Wine: six windows of classes TForm1..TForm6 with their
# captions, owners and styles; only the panel on screen, centred; no
# taskbar button once the application window is hidden; the tray icon.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
start_barkeep
wait_for 30 hidden BarkeepApplication || fail "the application window is still shown"
windows

for n in 1 2 3 4 5 6; do
  [[ -n "$(window_of "TForm$n")" ]] || fail "no window of class TForm$n"
  [[ "$(field "TForm$n" 11)" == Barkeep.exe ]] || fail "TForm$n belongs to $(field "TForm$n" 11)"
  name="$(caption "TForm$n")"
  if ((n == 6)); then
    [[ "$name" == Form6 ]] || fail "TForm6 caption is '$name'"
  else
    [[ "$name" =~ ^(0|[1-9][0-9]{0,5})$ ]] || fail "TForm$n caption '$name' is not a number 0..999999"
  fi
done

# Only the panel is on screen; the CP strip is shown, but at -3000.
visible TForm4 || fail "the panel is not shown"
visible TForm1 || fail "the main form is not shown"
[[ "$(position TForm1)" == "-3000,623" ]] || fail "TForm1 at $(position TForm1)"
for n in 2 3 5 6; do
  ! visible "TForm$n" || fail "TForm$n is shown at start"
done
[[ "$(size TForm4)" == 202x84 ]] || fail "panel size $(size TForm4)"
[[ "$(position TForm4)" == "539,470" ]] || fail "panel at $(position TForm4), not centred on 1280x1024"
[[ "$(size TForm1)" == 240x27 && "$(size TForm2)" == 236x24 && "$(size TForm6)" == 162x60 ]] ||
  fail "strip or notice sizes: $(size TForm1) $(size TForm2) $(size TForm6)"

# Owners: the strips and the panel hang on TForm1, the rest on the
# application window, which owns nothing visible on the taskbar.
app="$(handle BarkeepApplication)"
for n in 2 3 4; do
  [[ "$(owner "TForm$n")" == "$(handle TForm1)" ]] || fail "TForm$n is not owned by TForm1"
done
for n in 1 5 6; do
  [[ "$(owner "TForm$n")" == "$app" ]] || fail "TForm$n is not owned by the application window"
done
[[ "$(size BarkeepApplication)" == 0x0 ]] || fail "application window size $(size BarkeepApplication)"

# Styles: on top everywhere but the info window; colour key or alpha where asked.
readonly TOPMOST=0x8 LAYERED=0x80000 TOOLWINDOW=0x80
for n in 1 2 3 4 6; do
  (($(exstyle "TForm$n") & TOPMOST)) || fail "TForm$n is not on top"
done
! (($(exstyle TForm5) & TOPMOST)) || fail "the info window is on top"
for n in 1 2 3 6; do
  (($(exstyle "TForm$n") & LAYERED)) || fail "TForm$n is not layered"
done
! (($(exstyle TForm4) & LAYERED)) || fail "the panel is layered"

# No taskbar button: every shown window of ours has an owner.
while IFS=$'\t' read -r h cls _ vis _ _ _ _ own ex exe; do
  [[ "$exe" == Barkeep.exe && "$vis" == 1 ]] || continue
  [[ "$own" != 0 ]] || ((16#$ex & TOOLWINDOW)) || fail "$cls ($h) would have a taskbar button"
done <"$WORK/windows.txt"

# The panel's picture comes on screen, and the tray holds an icon of ours.
painted() {
  local p
  p="$(pixel $((539 + 100)) $((470 + 40)))"
  [[ "$p" != 0 && "$p" != 4294967295 ]]
}
wait_for 30 painted || fail "the panel shows no picture ($(pixel $((539 + 100)) $((470 + 40))))"
icon_shown() { [[ -n "$(tray_icon)" ]]; }
wait_for 30 icon_shown || fail "no icon in the tray"
# The program file carries its icon: the tray picture, 48 x 48 with alpha.
icon="$(wt icon "$APP/Barkeep.exe")"
[[ "$icon" == $'1\t48x48\t32' ]] || fail "Barkeep.exe icons: '$icon'"
screenshot start
echo PASS
