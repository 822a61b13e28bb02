#!/usr/bin/env bash
# The practice target on the taskbar: one button, carried by its own window
# with its caption and an icon (not Barkeep's application window), and the
# button's Close ends it the polite way, writing its report (into a folder
# named in Cyrillic and CJK, given on the command line).
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
report="$WORK/отчёт 报告/practice.txt"
mkdir -p "$(dirname "$report")"
start_practice 300 200 --drain 0 --report "$report"
buttons="$(wt taskbar | awk -F'\t' '$4 == "BarkeepPractice.exe"')"
note "taskbar buttons: ${buttons:-none}"
[[ -n "$buttons" && "$(wc -l <<<"$buttons")" == 1 ]] || fail "not one taskbar button: '$buttons'"
IFS=$'\t' read -r h cls caption _ <<<"$buttons"
[[ "$cls" == BarkeepPractice ]] || fail "the button belongs to $cls"
[[ "$caption" == "Barkeep practice" ]] || fail "the button reads '$caption'"
# Wine hands the window's icon to the X desktop, whose taskbars show it.
xwin="$(x_windows name '^Barkeep practice$' | head -n1)"
[[ -n "$xwin" ]] || fail "no X window for the practice target"
xprop -id "$xwin" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"

wt taskbar-close "$h" || fail "cannot send Close to the button's window"
wait_for 30 gone BarkeepPractice || fail "the taskbar's Close did not end the practice target"
wait_for 30 test -s "$report" || fail "no report in $(dirname "$report") after the Close"
echo PASS
