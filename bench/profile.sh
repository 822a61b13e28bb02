# shellcheck shell=bash
# The profile the whole-program benchmarks run Barkeep with (after
# tests/integration/lib.sh): three channels, markers at 50 %, and the options
# of a kind of run. Fails for a kind it does not know.
write_bench_profile() {
  write_profile 50 true true true
  case "$1" in
    normal | still | floor-*) ;;
    fast) printf '[options]\nreaction=fast\nsample_ms=250\n' >>"$APP/config.ini" ;;
    fast25) printf '[options]\nreaction=fast\nsample_ms=25\n' >>"$APP/config.ini" ;;
    covered)
      # The lines start on the bars' column 0, the markers still at 50 %, and
      # the starts' colours are the bars' full ones.
      sed -i -e 's/_left=20$/_left=35/' -e 's/_lvl=113$/_lvl=98/' \
        -e 's/^\(\(cp\|hp\|mp\)_color=\)\(.*\)$/&\n\2_start_color=\3/' "$APP/config.ini"
      printf '[options]\ncovered=skip\n' >>"$APP/config.ini"
      ;;
    *) return 1 ;;
  esac
}
