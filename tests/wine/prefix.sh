#!/usr/bin/env bash
# Prepares the Wine prefix the tests copy, once: booted, and our two
# programs left alone by the window manager, as on Windows, where nothing
# outside a program moves, frames or restacks its windows. A stamp names
# the Wine version it was made with; a prefix of another version is made
# afresh. It is made beside and swapped in under an exclusive lock, while
# the tests copy it under a shared one, so two test runs can share it.
# Also makes the en_US.UTF-8 locale some tests run under (TEST_LOCPATH).
set -euo pipefail
: "${BARKEEP_WINE_PREFIX:?where the prefix goes}"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "$0")/../lib/desktop.sh"
desktop_setup barkeep-prefix

# An English locale of the tests' own (code page 1252 under Wine), so a test
# can run under it whatever the machine has installed.
if [[ -n "${TEST_LOCPATH:-}" ]]; then
  mkdir -p "$TEST_LOCPATH"
  exec 8>"$TEST_LOCPATH.lock"
  flock -x 8
  if [[ ! -d "$TEST_LOCPATH/en_US.UTF-8" ]]; then
    rm -rf "$TEST_LOCPATH/en_US.UTF-8.new"
    localedef -i en_US -f UTF-8 "$TEST_LOCPATH/en_US.UTF-8.new" >"$WORK/localedef.log" 2>&1 ||
      { cat "$WORK/localedef.log" >&2; fail "localedef failed"; }
    mv "$TEST_LOCPATH/en_US.UTF-8.new" "$TEST_LOCPATH/en_US.UTF-8"
  fi
  exec 8>&-
fi

prefix="$BARKEEP_WINE_PREFIX"
want="$(wine --version 2>/dev/null | head -n1) unmanaged 1"
ready() { [[ -f "$prefix/barkeep-prefix.txt" && "$(cat "$prefix/barkeep-prefix.txt")" == "$want" ]]; }

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock -s 9
if ready; then
  echo "prefix ready: $prefix"
  exit 0
fi
flock -x 9
if ready; then
  echo "prefix ready: $prefix"
  exit 0
fi

export WINEPREFIX="$prefix.new"
rm -rf "$WINEPREFIX"
cleanup_first() { if [[ -d "$WINEPREFIX" ]]; then wineserver -k >/dev/null 2>&1; fi; return 0; }
start_display
wineboot -i >"$WORK/wineboot.log" 2>&1 || { cat "$WORK/wineboot.log" >&2; fail "wineboot failed"; }
wineserver -w
for exe in Barkeep.exe BarkeepPractice.exe; do
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\X11 Driver" /v Managed /d N /f \
    >>"$WORK/reg.log" 2>&1 || { cat "$WORK/reg.log" >&2; fail "reg add failed"; }
done
wineserver -w
echo "$want" >"$WINEPREFIX/barkeep-prefix.txt"
rm -rf "$prefix"
mv "$WINEPREFIX" "$prefix"
echo "prefix made: $prefix"
