# Shared set-up of the Wine tests of the settings file: no desktop, a folder of
# their own, the English code page (Unix file names in UTF-8).
#   PROFILE_TOOL: profile_tool.exe; PROFILE_DATA: the golden files;
#   WINEPREFIX: a prefix made by prefix.sh.
set -euo pipefail

: "${PROFILE_TOOL:?path of profile_tool.exe}"
: "${PROFILE_DATA:?folder of the golden settings files}"
: "${WINEPREFIX:?prefix made by prefix.sh}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LANG=en_US.UTF-8 LC_ALL=C.UTF-8

WORK="$(mktemp -d "${TMPDIR:-/tmp}/barkeep-wine-profile.XXXXXX")"
finish() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$WORK/wine.log" ]]; then tail -n 20 "$WORK/wine.log" >&2; fi
  exit 1
}

# profile_tool's answer on stdout; Wine writes to a file, never into a pipe.
tool() {
  local rc=0
  wine "$PROFILE_TOOL" "$@" >"$WORK/tool.out" 2>>"$WORK/wine.log" || rc=$?
  tr -d '\r' <"$WORK/tool.out"
  return "$rc"
}
