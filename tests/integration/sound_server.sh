#!/usr/bin/env bash
# Sound through a PulseAudio server (a null sink), reached as on any desktop
# through ALSA's "default" device: both cues' devices open at start-up, before
# any cue, and stay stopped while idle (the server may let the hardware
# sleep); a cue longer than the device's buffer plays whole; a cue asked for
# while it still sounds goes on rather than restarting; once it has played,
# its stream stops again.
source "$(dirname "$0")/lib.sh"

# A wave of white noise (never silent): path, seconds, rate; 16-bit mono.
write_noise_wave() {
  local bytes=$(($2 * $3 * 2))
  le() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
  {
    printf RIFF
    le $((36 + bytes))
    printf 'WAVEfmt '
    le 16
    printf '\x01\x00\x01\x00'
    le "$3"
    le $(($3 * 2))
    printf '\x02\x00\x10\x00data'
    le "$bytes"
    head -c "$bytes" /dev/urandom
  } >"$1"
}

# Seconds from the first to the last sound in the recording (22050 Hz mono).
heard_span() {
  od -An -v -td2 -w2 "$WORK/heard.raw" |
    awk '$1 != 0 { if (!first) first = NR; last = NR } END { printf "%.3f\n", first ? (last - first + 1) / 22050 : 0 }'
}
heard_at_least() { awk -v s="$(heard_span)" -v want="$1" 'BEGIN { exit !(s >= want) }'; }

start_desktop
make_portable
write_noise_wave "$APP/res/tab.wav" 3 22050  # longer than the two-second buffer

# The test's own sound server.
export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$WORK/server.pa" <<'PA'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=silent
set-default-sink silent
PA
start_program pulse pulseaudio -n -F "$WORK/server.pa" --daemonize=no --exit-idle-time=-1
wait_for 10 pactl info || fail "the sound server did not start"
sink_state() { pactl list short sinks | awk '$2 == "silent" { print $NF }'; }
idle() { [[ "$(sink_state)" != RUNNING ]]; }
streams() { pactl list sink-inputs | grep -c 'application.name = "ALSA plug-in \[barkeep\]"' || true; }
both_open() { (($(streams) >= 2)); }

start_barkeep
wait_for 10 both_open || fail "the cues' devices were not opened at start-up ($(streams) streams)"
idle || fail "idle devices keep the sound server running"

# shellcheck disable=SC2016 # the inner shell expands them
start_program parec sh -c 'exec parec -d silent.monitor --raw --format=s16le --rate=22050 \
  --channels=1 >"$0"' "$WORK/heard.raw"
wait_for 10 test -s "$WORK/heard.raw" || fail "nothing recorded from the sound server"
keys Tab  # monitoring on: the tab cue
wait_for 10 heard_at_least 1.0 || fail "the tab cue was not heard"
keys Tab  # monitoring off a second in: the cue goes on, not from its start
wait_for 10 heard_at_least 2.9 || fail "the cue stopped after $(heard_span) s, not 3"
wait_for 10 idle || fail "the cue's stream kept running after it had played"
span="$(heard_span)"
note "the three-second cue sounded for $span s"
awk -v s="$span" 'BEGIN { exit !(s < 3.4) }' || fail "the cue sounded $span s: restarted, not gone on"
echo "PASS"
