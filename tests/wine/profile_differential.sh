#!/usr/bin/env bash
# Barkeep's settings-file reader and writer, built for Windows, against Windows'
# own GetPrivateProfileStringA and WritePrivateProfileStringA: every golden file
# and a set of generated ones must read the same, before and after writes.
source "$(dirname "$0")/profile_lib.sh"

cp "$PROFILE_DATA"/*.ini "$PROFILE_DATA"/*.saved .
# A fixed seed: a difference found is found again on every run.
if ! tool diff --random 80 20261213 ./*.ini ./*.saved >"$WORK/diff.out"; then
  cat "$WORK/diff.out" >&2
  fail "the settings file reads otherwise than with Windows' functions"
fi
tail -n 1 "$WORK/diff.out"
echo PASS
