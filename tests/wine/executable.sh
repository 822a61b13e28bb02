#!/usr/bin/env bash
# The portable executable: only Windows system DLLs, UTF-16 calls, small,
# with its manifest and version. (The ZIP package: package.sh.)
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

# Texts and file names cross to Windows as UTF-16: no "A" call of the window
# system, the shell or the sound library, nor one that takes a file name.
ansi_calls() {
  "$OBJDUMP" -p "$1" | awk '/DLL Name:/ { dll = toupper($3); next }
    dll && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll, $3 }' |
    grep -E "^(USER32|SHELL32|WINMM|GDI32)\.DLL .*[a-z0-9]A\$|^KERNEL32\.DLL ($kernel_paths)A\$" || true
}
kernel_paths='GetModuleFileName|GlobalAddAtom|LoadLibrary(Ex)?|(Get|Set)CurrentDirectory'
kernel_paths+='|CreateFile|DeleteFile|MoveFile(Ex)?|ReplaceFile|CopyFile(Ex)?|GetTempFileName'
kernel_paths+='|GetFileAttributes(Ex)?|SetFileAttributes|FindFirstFile(Ex)?|GetFullPathName'
kernel_paths+='|GetFinalPathNameByHandle|CreateDirectory|(Get|Write)PrivateProfileString'
for exe in "$BARKEEP_EXE" "${PRACTICE_EXE:-}"; do
  [[ -n "$exe" ]] || continue
  calls="$(ansi_calls "$exe")"
  [[ -z "$calls" ]] || fail "$(basename "$exe") calls ANSI functions: $(tr '\n' ' ' <<<"$calls")"
done

size="$(stat -c %s "$BARKEEP_EXE")"
echo "size $size bytes"
((size < 4 * 1024 * 1024)) || fail "Barkeep.exe is $size bytes, 4 MB at most"

# The manifest (DPI awareness, common controls 6) and the version travel inside.
grep -q 'PerMonitorV2' "$BARKEEP_EXE" || fail "no per-monitor DPI awareness in the manifest"
grep -q 'Microsoft.Windows.Common-Controls' "$BARKEEP_EXE" || fail "no common controls 6 in the manifest"
version='P\x00r\x00o\x00d\x00u\x00c\x00t\x00V\x00e\x00r\x00s\x00i\x00o\x00n\x00[\x00]*1\x00\.\x000\x00'
grep -qaP "$version" "$BARKEEP_EXE" ||
  fail "no version 1.0 in the resources"

echo PASS
