#!/usr/bin/env bash
# The settings file of the Windows build under Wine, in a folder named in
# scripts no ANSI code page holds: saves write the file a Unix symbolic link
# names (Wine shows the link as a plain file; Wine 8 cannot make Windows
# links), pipes and folders named config.ini read as missing at once and
# refuse saves, a read-only file stays as it was, a dead save's temp file goes.
source "$(dirname "$0")/profile_lib.sh"

folder="Мои программы 资料"
mkdir "$folder" "$folder/profiles"
ini="$folder\\config.ini"       # as the program names it
unix="$WORK/files/$folder/config.ini"  # the same file from here

no_litter() {
  local left
  left="$(find "$WORK/files" -name '*.tmp')"
  [[ -z "$left" ]] || fail "temp files left behind: $left"
}
saves() {
  local out rc=0
  out="$(tool save "$ini" "$1")" || rc=$?
  ((rc == 0)) || fail "the save ($1) failed with status $rc: $out"
  [[ "$out" == saved ]] || fail "the save ($1) said: $out"
  no_litter
}
refuses() {
  local out rc=0
  out="$(tool save "$ini" a)" || rc=$?
  ((rc == 1)) || fail "a save to $1 did not fail: $out"
  [[ "$out" == "Unable to write to $ini" ]] || fail "a save to $1 said: $out"
  no_litter
}
reads() { tool read "$ini" "$1" "$2"; }

# A new file: written with CRLF line ends, read back.
saves a
[[ -f "$unix" && ! -L "$unix" ]] || fail "no config.ini in $folder"
grep -q $'^cp_on=true\r$' "$unix" || fail "config.ini: $(cat -A "$unix")"
[[ "$(reads interval hp_int)" == 2 ]] || fail "hp_int reads $(reads interval hp_int)"

# A link to a file in another folder: that file is written, the link stays.
mv "$unix" "$folder/profiles/game.ini"
ln -s profiles/game.ini "$unix"
saves b
[[ -L "$unix" ]] || fail "the save replaced the link by a plain file"
grep -q $'^cp_on=false\r$' "$folder/profiles/game.ini" || fail "the linked file was not written"
[[ "$(reads coordinate_system mp_left)" == -15 ]] || fail "a read through the link failed"

# A link to a file that does not exist yet: the file is made.
rm "$unix"
ln -s profiles/new.ini "$unix"
saves a
[[ -L "$unix" && -f "$folder/profiles/new.ini" ]] || fail "the dangling link's file was not made"
grep -q $'^cp_on=true\r$' "$folder/profiles/new.ini" || fail "new.ini: $(cat -A "$folder/profiles/new.ini")"

# A pipe: reads give the default at once, a save is refused and the pipe stays.
rm "$unix"
mkfifo "$unix"
[[ "$(timeout "$(scaled 60)" wine "$PROFILE_TOOL" read "$ini" "key activation" button_1 | tr -d '\r')" == "<default>" ]] ||
  fail "a read of a pipe gave no default"
refuses "a pipe"
[[ -p "$unix" ]] || fail "the pipe was replaced"

# A folder.
rm "$unix"
mkdir "$unix"
refuses "a folder"
rmdir "$unix"

# A read-only file is left as it was.
cp "$folder/profiles/game.ini" "$unix"
chmod 444 "$unix"
cp "$unix" "$WORK/before.ini"
refuses "a read-only file"
cmp -s "$unix" "$WORK/before.ini" || fail "the read-only file changed"
chmod 644 "$unix"

# The temp file of a save killed before it could rename goes at the next save.
echo "[half" >"$unix.99996.0.tmp"
saves a

# A file saved as "Unicode" stays UTF-16 with its byte-order mark.
cp "$PROFILE_DATA/utf16be.ini" "$unix"
saves b
[[ "$(head -c 2 "$unix" | od -An -tx1 | tr -d ' ')" == feff ]] || fail "not UTF-16 big endian any more"
[[ "$(reads cp_hp_mp cp_on)" == false ]] || fail "the UTF-16 file reads cp_on=$(reads cp_hp_mp cp_on)"
[[ "$(reads coordinate_system cp_top)" == -10 ]] || fail "cp_top: $(reads coordinate_system cp_top)"
echo PASS
