#!/usr/bin/env bash
# The programs' icons, as the executables in the package carry them, hold
# every size Explorer and the taskbar ask for.
source "$(dirname "$0")/lib.sh"

readonly WANT="16 24 32 48 256"
# wintool, which reads the icons, runs on a desktop.
start_desktop
make_portable
for exe in Barkeep.exe BarkeepPractice.exe; do
  sizes="$(wt icon-sizes "$APP/$exe")" || fail "cannot read the icon of $exe"
  note "$exe: ${sizes:-no icon}"
  [[ "$sizes" == "$WANT" ]] || fail "$exe's icon holds '$sizes', not $WANT"
done
echo PASS
