#!/usr/bin/env bash
# Makes the Wine prefix the tests share, once: booted, and our two programs
# left alone by the window manager, as on Windows, where nothing outside a
# program moves, frames or restacks its windows.
set -euo pipefail
: "${WINEPREFIX:?where the prefix goes}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# An English locale of the tests' own (code page 1252 under Wine), so a test
# can run under it whatever the machine has installed.
if [[ -n "${TEST_LOCPATH:-}" && ! -d "$TEST_LOCPATH/en_US.UTF-8" ]]; then
  mkdir -p "$TEST_LOCPATH"
  localedef -i en_US -f UTF-8 "$TEST_LOCPATH/en_US.UTF-8.new" >"$TEST_LOCPATH/localedef.log" 2>&1 ||
    { cat "$TEST_LOCPATH/localedef.log" >&2; exit 1; }
  mv "$TEST_LOCPATH/en_US.UTF-8.new" "$TEST_LOCPATH/en_US.UTF-8"
fi

stamp="$WINEPREFIX/barkeep-prefix.txt"
want="$(wine --version) unmanaged 1"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]; then
  echo "prefix ready: $WINEPREFIX"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/barkeep-prefix.XXXXXX")"
xvfb=""
finish() {
  wineserver -k >/dev/null 2>&1 || true
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w
for exe in Barkeep.exe BarkeepPractice.exe; do
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\X11 Driver" /v Managed /d N /f \
    >>"$work/reg.log" 2>&1 || { cat "$work/reg.log" >&2; exit 1; }
done
wineserver -w
echo "$want" >"$stamp"
echo "prefix made: $WINEPREFIX"
