#!/usr/bin/env bash
# The programs' icons hold every size Explorer and the taskbar ask for.
# With ICON_SIZES_PENDING=1 (the drawn icons are not in the tree yet and the
# one-size stand-in serves) a mismatch is the expected outcome and is told as
# such; everything else still fails.
source "$(dirname "$0")/lib.sh"

readonly WANT="16 24 32 48 256"
make_portable
mismatch=""
for exe in Barkeep.exe BarkeepPractice.exe; do
  sizes="$(wt icon-sizes "$APP/$exe")" || fail "cannot read the icon of $exe"
  [[ -n "$sizes" ]] || fail "$exe has no icon"
  note "$exe: $sizes"
  [[ "$sizes" == "$WANT" ]] || mismatch+="$exe holds $sizes; "
done

if [[ "${ICON_SIZES_PENDING:-0}" == 1 ]]; then
  [[ -n "$mismatch" ]] || fail "the icons hold $WANT: the drawn icons are in, drop ICON_SIZES_PENDING"
  echo "EXPECTED FAILURE (drawn icons not in the tree yet): ${mismatch}want $WANT"
  exit 0
fi
[[ -z "$mismatch" ]] || fail "${mismatch}want $WANT"
echo PASS
