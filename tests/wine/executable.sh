#!/usr/bin/env bash
# The portable executable: only Windows system DLLs, small, with its
# manifest and version; and the ZIP package with everything a user needs.
set -euo pipefail
: "${BARKEEP_EXE:?}" "${OBJDUMP:?}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dlls="$("$OBJDUMP" -p "$BARKEEP_EXE" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)"
[[ -n "$dlls" ]] || fail "no imports found"
echo "$dlls"
while read -r dll; do
  case "$dll" in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | SHELL32.DLL | WINMM.DLL | ADVAPI32.DLL | MSVCRT.DLL) ;;
    API-MS-WIN-CRT-*.DLL | UCRTBASE.DLL) ;;
    *) fail "Barkeep.exe needs $dll, not a Windows system DLL" ;;
  esac
done <<<"$dlls"

size="$(stat -c %s "$BARKEEP_EXE")"
echo "size $size bytes"
((size < 4 * 1024 * 1024)) || fail "Barkeep.exe is $size bytes, 4 MB at most"

# The manifest (DPI awareness, common controls 6) and the version travel inside.
grep -q 'PerMonitorV2' "$BARKEEP_EXE" || fail "no per-monitor DPI awareness in the manifest"
grep -q 'Microsoft.Windows.Common-Controls' "$BARKEEP_EXE" || fail "no common controls 6 in the manifest"
version='P\x00r\x00o\x00d\x00u\x00c\x00t\x00V\x00e\x00r\x00s\x00i\x00o\x00n\x00[\x00]*1\x00\.\x000\x00'
grep -qaP "$version" "$BARKEEP_EXE" ||
  fail "no version 1.0 in the resources"

if [[ -n "${PACKAGE:-}" && -f "$PACKAGE" ]]; then
  listing="$(unzip -Z1 "$PACKAGE")"
  echo "$listing"
  for f in Barkeep.exe BarkeepPractice.exe res/tab.wav res/mouseclick.wav README-win.txt; do
    grep -qx "$f" <<<"$listing" || fail "$f is not in $(basename "$PACKAGE")"
  done
  ! grep -q 'config.ini' <<<"$listing" || fail "the package carries a config.ini"
else
  echo "no package at ${PACKAGE:-?}: its contents are not checked"
fi
echo PASS
