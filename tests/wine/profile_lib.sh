# shellcheck shell=bash
# Shared set-up of the Wine tests of the settings file: no desktop, a folder
# and a copy of the prepared prefix of their own (see tests/lib/desktop.sh),
# the English code page with Unix file names in UTF-8.
#   PROFILE_TOOL: profile_tool.exe; PROFILE_DATA: the golden files;
#   BARKEEP_WINE_PREFIX: the prefix prepared by prefix.sh.
set -euo pipefail

: "${PROFILE_TOOL:?path of profile_tool.exe}"
: "${PROFILE_DATA:?folder of the golden settings files}"
: "${BARKEEP_WINE_PREFIX:?the prefix prepared by prefix.sh}"
PROFILE_TOOL="$(realpath "$PROFILE_TOOL")" PROFILE_DATA="$(realpath "$PROFILE_DATA")"
BARKEEP_WINE_PREFIX="$(realpath -m "$BARKEEP_WINE_PREFIX")"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LANG=en_US.UTF-8 LC_ALL=C.UTF-8

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
desktop_setup barkeep-wine

# shellcheck source=tests/wine/own_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_prefix.sh"

fail_details() {
  if [[ -s "$WORK/wine.log" ]]; then tail -n 20 "$WORK/wine.log" >&2; fi
  return 0
}

# The tests' own files live here, away from the prefix.
mkdir -p "$WORK/files"
cd "$WORK/files"

# profile_tool's answer on stdout; Wine writes to a file, never into a pipe.
tool() {
  local rc=0
  wine "$PROFILE_TOOL" "$@" >"$WORK/tool.out" 2>>"$WORK/wine.log" || rc=$?
  tr -d '\r' <"$WORK/tool.out"
  return "$rc"
}
