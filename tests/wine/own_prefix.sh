# shellcheck shell=bash
# The test's own Wine prefix: a copy of the prepared one, taken while nobody
# remakes it (prefix.sh holds the lock while it does). Sourced after
# desktop_setup, which gives WORK and fail.
export WINEPREFIX="$WORK/prefix"
[[ -f "$BARKEEP_WINE_PREFIX/barkeep-prefix.txt" ]] ||
  fail "no prepared prefix at $BARKEEP_WINE_PREFIX: run the wine_prefix test first"
flock -s "$BARKEEP_WINE_PREFIX.lock" cp -a "$BARKEEP_WINE_PREFIX" "$WINEPREFIX" ||
  fail "could not copy the prefix $BARKEEP_WINE_PREFIX"

# Wine programs never outlive the test; Wine's own services end with them.
cleanup_first() {
  if [[ -d "$WINEPREFIX" ]]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  fi
  return 0
}
