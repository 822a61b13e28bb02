#!/usr/bin/env bash
# The Windows package as a player gets it: checksums that match, one
# Barkeep-<version> folder, a read-me that Notepad shows right in Russian and
# English, and version resources made from the project's one version number.
source "$(dirname "$0")/lib.sh"
: "${PACKAGE:?the ZIP}" "${VERSION:?version of the project}"

[[ -f "$PACKAGE" ]] || fail "no package at $PACKAGE"
# wintool, which reads the version resources, runs on a desktop.
start_desktop
[[ ! "$BARKEEP_EXE" -nt "$PACKAGE" && ! "$PRACTICE_EXE" -nt "$PACKAGE" ]] ||
  fail "$(basename "$PACKAGE") is older than the programs: package it again (cpack)"
dir="$(dirname "$PACKAGE")"
zip_name="$(basename "$PACKAGE")"

# Checksums beside the ZIP, in the form sha256sum checks.
[[ -f "$dir/SHA256SUMS" ]] || fail "no SHA256SUMS beside $zip_name"
grep -qE "^[0-9a-f]{64}  $zip_name\$" "$dir/SHA256SUMS" || fail "SHA256SUMS does not list $zip_name"
(cd "$dir" && sha256sum --quiet -c --ignore-missing SHA256SUMS) || fail "SHA256SUMS does not match"

# One top-level folder, named after the version, holding what a player needs.
folder="Barkeep-$VERSION"
listing="$(unzip -Z1 "$PACKAGE")"
outside="$(grep -v "^$folder/" <<<"$listing" || true)"
[[ -z "$outside" ]] || fail "outside $folder/: $outside"
for f in Barkeep.exe BarkeepPractice.exe res/tab.wav res/mouseclick.wav README-win.txt; do
  grep -qx "$folder/$f" <<<"$listing" || fail "$folder/$f is not in $zip_name"
done
! grep -q 'config.ini' <<<"$listing" || fail "the package carries a config.ini"
make_portable
[[ "$APP" == */"$folder" ]] || fail "unpacked into $APP"

# The read-me: CRLF line ends and a byte-order mark (older Notepad shows LF
# files as one line, and BOM-less UTF-8 in the ANSI code page).
readme="$APP/README-win.txt"
[[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" == efbbbf ]] || fail "README-win.txt has no UTF-8 BOM"
lf="$(tr -cd '\n' <"$readme" | wc -c)"
crlf="$(grep -c $'\r$' "$readme" || true)"
((lf > 0 && lf == crlf)) || fail "README-win.txt: $crlf of $lf lines end in CRLF"
[[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" == 0d0a ]] || fail "README-win.txt's last line has no CRLF"
for phrase in "Barkeep $VERSION" "borderless" "exclusive full screen" "as administrator" \
  "без рамки" "от имени администратора" "Barkeep.exe" "reaction=fast" "sample_ms="; do
  grep -qF "$phrase" "$readme" || fail "README-win.txt does not say '$phrase'"
done

# Version resources: every string and the fixed version from $VERSION.
IFS=. read -r major minor patch tweak <<<"$VERSION"
fixed="$major.${minor:-0}.${patch:-0}.${tweak:-0}"
for exe in Barkeep BarkeepPractice; do
  wt version "$APP/$exe.exe" >"$WORK/version.txt" || fail "$exe.exe has no version resource"
  sed "s/^/   $exe: /" "$WORK/version.txt"
  value() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$WORK/version.txt"; }
  [[ "$(value fixed)" == "$fixed" ]] || fail "$exe.exe: file version $(value fixed), not $fixed"
  [[ "$(value 'fixed product')" == "$fixed" ]] || fail "$exe.exe: product version $(value 'fixed product')"
  [[ "$(value FileVersion)" == "$VERSION" ]] || fail "$exe.exe: FileVersion '$(value FileVersion)'"
  [[ "$(value ProductVersion)" == "$VERSION" ]] || fail "$exe.exe: ProductVersion '$(value ProductVersion)'"
  [[ "$(value ProductName)" == Barkeep ]] || fail "$exe.exe: ProductName '$(value ProductName)'"
  [[ "$(value OriginalFilename)" == "$exe.exe" ]] || fail "$exe.exe: OriginalFilename '$(value OriginalFilename)'"
  [[ -n "$(value CompanyName)" ]] || fail "$exe.exe has no CompanyName"
  [[ "$(value LegalCopyright)" == *"$(value CompanyName)"* ]] ||
    fail "$exe.exe: LegalCopyright '$(value LegalCopyright)' does not name the company"
  [[ -n "$(value FileDescription)" ]] || fail "$exe.exe has no FileDescription"
  [[ -n "$(wt icon-sizes "$APP/$exe.exe")" ]] || fail "$exe.exe has no icon"
done
wt version "$APP/BarkeepPractice.exe" | grep -q $'^FileDescription\t.*practice' ||
  fail "the practice target does not describe itself as such"
echo PASS
