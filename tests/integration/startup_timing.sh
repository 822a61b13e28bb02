#!/usr/bin/env bash
# Start-up timers count from the start, watched from outside: the logo's
# moving block takes its first step (with the first sampling tick) no sooner
# than 450 ms after the panel is mapped, and the logo goes no sooner than
# 8.45 s after. A clock that started at 0 made every start-up timer fire at once.
source "$(dirname "$0")/lib.sh"
: "${PANEL_WATCH:?path of the panel_watch tool}"

start_desktop
make_portable

# The panel is centred on the 1280 x 1024 screen, at (539, 470). At its point
# (18, 74) the block's body (f0902f) shows at start, the block's dark edge
# (54280a) after its first step and the logo's bar (f28212) after the second;
# once the logo has gone, the panel's own picture.
# shellcheck disable=SC2016 # the inner shell expands them
start_program watch sh -c 'exec "$0" TForm4 "$1" "$2" >"$3"' "$PANEL_WATCH" $((539 + 18)) \
  $((470 + 74)) "$WORK/watch.txt"
wait_for 10 test -s "$WORK/watch.txt" || fail "the watch did not start"
start_barkeep

# The time of the first line with these words; "logo" for the first pixel of
# the logo, "gone" for the first pixel after it that is none of its colours.
when() {
  awk -v want="$*" '
    $2 == "pixel" && $3 ~ /^(f0902f|54280a|f28212)$/ && !shown {
      shown = 1
      if (want == "logo") { print $1; exit }
    }
    want == "gone" && shown && $2 == "pixel" && $3 !~ /^(000000|ffffff|f0902f|54280a|f28212)$/ {
      print $1; exit
    }
    substr($0, index($0, " ") + 1) == want { print $1; exit }' "$WORK/watch.txt"
}
gone() { [[ -n "$(when gone)" ]]; }
seen() { tr '\n' ' ' <"$WORK/watch.txt"; }
wait_for 30 gone || fail "the logo did not go: $(seen)"

map_at="$(when map)"
shown_at="$(when logo)"
step_at="$(when pixel 54280a)"
gone_at="$(when gone)"
[[ "$(when pixel f0902f)" == "$shown_at" ]] ||
  fail "the block had already stepped when the panel showed: $(seen)"
[[ -n "$step_at" ]] || fail "the block's first step was not seen: $(seen)"
if [[ -z "$map_at" ]]; then
  note "the map request was not seen; timing from the panel's first picture"
  map_at="$shown_at"
fi
note "panel on screen $((shown_at - map_at)) ms after its map request;" \
  "first step after $((step_at - map_at)) ms, logo gone after $((gone_at - map_at)) ms"
((step_at - map_at >= 450)) ||
  fail "the first step came $((step_at - map_at)) ms after the panel was mapped, not about 500"
((gone_at - map_at >= 8450)) ||
  fail "the logo went $((gone_at - map_at)) ms after the panel was mapped, not about 8500"
echo "PASS"
