#!/usr/bin/env bash
# The programs as a packager's script or a terminal meets them, with no
# display at all: --help and --version answer on standard output with status
# 0, an option they do not take is named on standard error with status 2, and
# none of it needs a display.
set -uo pipefail
: "${BARKEEP:?path of barkeep}" "${PRACTICE:?path of barkeep-practice}" "${VERSION:?version of the build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Runs PROGRAM ARGS... with no display; its status, out and err are kept.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
}

for program in "$BARKEEP" "$PRACTICE"; do
  name="$(basename "$program")"
  run "$program" --help
  [[ $status -eq 0 ]] || fail "$name --help exited $status: $(cat "$work/err")"
  [[ ! -s "$work/err" ]] || fail "$name --help wrote to standard error: $(cat "$work/err")"
  grep -qi "^usage: $name " "$work/out" || fail "$name --help shows no usage line: $(cat "$work/out")"
  grep -q -- '--version' "$work/out" || fail "$name --help does not name --version"
  grep -q 'README' "$work/out" || fail "$name --help does not say where the read-me is"

  run "$program" --version
  [[ $status -eq 0 ]] || fail "$name --version exited $status: $(cat "$work/err")"
  [[ "$(cat "$work/out")" == "$name $VERSION" ]] || fail "$name --version said '$(cat "$work/out")'"

  for wrong in --no-such-option -z; do
    run "$program" "$wrong"
    [[ $status -eq 2 ]] || fail "$name $wrong exited $status, not 2"
    [[ ! -s "$work/out" ]] || fail "$name $wrong wrote to standard output: $(cat "$work/out")"
    grep -q -- "$name --help" "$work/err" || fail "$name $wrong does not point to --help: $(cat "$work/err")"
    grep -qi 'display' "$work/err" && fail "$name $wrong tried the display: $(cat "$work/err")"
  done
done

# This copy's settings file: beside a program whose folder takes new files.
run "$BARKEEP" --help
grep -qxF "  $(dirname "$(realpath "$BARKEEP")")/config.ini" "$work/out" ||
  fail "barkeep --help does not name config.ini beside it: $(cat "$work/out")"
run "$BARKEEP" --bogus
grep -qF "unknown option '--bogus'" "$work/err" ||
  fail "barkeep --bogus does not call it an unknown option: $(cat "$work/err")"

((failed == 0)) || exit 1
echo PASS
