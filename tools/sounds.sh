#!/bin/sh
# Writes the two wave cues into resources/res: 16-bit PCM, mono, 22050 Hz.
#   tools/sounds.sh            (needs sox)
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/resources/res"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
# Drawn at 44.1 kHz (the plucked-string voice needs it), then resampled.
raw="-R --no-show-progress -r 44100 -c 1 -b 16 -e signed-integer"
final="-R --no-show-progress --comment= -r 22050 -c 1 -b 16 -e signed-integer"

# Tab: a soft plucked two-note rise, about 120 ms.
sox $raw -n "$tmp/a.wav" synth 0.06 pluck E5 fade q 0.002 0.06 0.03 gain -6
sox $raw -n "$tmp/b.wav" synth 0.06 pluck B5 fade q 0.002 0.06 0.045 gain -6
sox $raw "$tmp/a.wav" "$tmp/b.wav" "$tmp/tab.wav"
sox -R --no-show-progress "$tmp/tab.wav" $final "$out/tab.wav" gain -n -6 rate 22050

# Click: a short falling blip with a quick decay, about 60 ms.
sox $raw -n "$tmp/c1.wav" synth 0.06 sine 2200-1100 gain -6
sox $raw -n "$tmp/c2.wav" synth 0.06 sine 3300-1650 gain -12
sox $raw -m "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/click.wav" fade h 0.001 0.06 0.052 highpass 400
sox -R --no-show-progress "$tmp/click.wav" $final "$out/mouseclick.wav" gain -n -8 rate 22050

for f in tab mouseclick; do
  printf '%s: ' "$f"
  soxi "$out/$f.wav" | grep -E 'Duration|Sample Rate|Precision|Channels' | tr -s ' ' | paste -sd ' ' -
done
