#!/usr/bin/env bash
# The Debian package as a player meets it: cpack makes it, lintian finds no
# error in it and no program without a manual page, apt installs it, both
# manual pages render, appstreamcli finds its AppStream metadata valid,
# `barkeep --help` names the files of the installed copy, barkeep starts from its menu entry's Exec
# line with its cues from /usr/share/barkeep/res, Ctrl+S saves the profile
# into $XDG_CONFIG_HOME/barkeep/config.ini (made then) and Ctrl+L loads it
# back; purging the package leaves nothing of it under /usr.
# Installs system-wide: run as root, on a machine without barkeep installed,
# never beside another test that installs it (ctest's RESOURCE_LOCK).
# Environment (from ctest): BUILD, the build folder whose CPackConfig.cmake
# makes the package; BARKEEP, PRACTICE, RES as for every test here.
source "$(dirname "$0")/lib.sh"
: "${BUILD:?build folder of the package}"

[[ $(id -u) -eq 0 ]] || fail "installs a package: run as root"
for tool in cpack lintian dpkg-shlibdeps apt-get man appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs it)"
done
if dpkg-query -W -f '${Status}' barkeep 2>/dev/null | grep -q installed; then
  fail "barkeep is already installed here; the test would replace it"
fi

cleanup_first() {
  # Whatever happened, the machine is left without the package.
  if [[ -e "$WORK/installed" ]]; then
    dpkg --purge barkeep >>"$WORK/dpkg.log" 2>&1 || echo "FAIL: dpkg --purge barkeep" >&2
  fi
}

note "making the package"
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack could not make the package"
debs=("$WORK"/pkg/barkeep_*_amd64.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "cpack made no barkeep_<version>_amd64.deb"
deb="${debs[0]}"
note "$(basename "$deb")"

# Contents and dependencies.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/contents.txt"
for path in /usr/bin/barkeep /usr/bin/barkeep-practice /usr/share/barkeep/res/tab.wav \
  /usr/share/barkeep/res/mouseclick.wav /usr/share/applications/barkeep.desktop \
  /usr/share/applications/barkeep-practice.desktop /usr/share/doc/barkeep/copyright \
  /usr/share/doc/barkeep/changelog.Debian.gz /usr/share/doc/barkeep/README.md \
  /usr/share/icons/hicolor/16x16/apps/barkeep.png /usr/share/icons/hicolor/48x48/apps/barkeep.png \
  /usr/share/icons/hicolor/256x256/apps/barkeep.png \
  /usr/share/icons/hicolor/256x256/apps/barkeep-practice.png \
  /usr/share/man/man6/barkeep.6.gz /usr/share/man/man6/barkeep-practice.6.gz; do
  grep -qx "$path" "$WORK/contents.txt" || fail "the package lacks $path"
done
depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *libx11-6* && "$depends" == *libasound2* ]] ||
  fail "Depends was not worked out from the binaries: '$depends'"
if dpkg-deb --fsys-tarfile "$deb" | tar -xO | grep -aq "example\.org"; then
  fail "the package names example.org"
fi

lintian --no-tag-display-limit "$deb" >"$WORK/lintian.log" 2>&1 || true
if grep -q '^E: ' "$WORK/lintian.log"; then
  fail "lintian found errors:"$'\n'"$(grep '^E: ' "$WORK/lintian.log")"
fi
if grep -q 'no-manual-page' "$WORK/lintian.log"; then
  fail "lintian finds a program without a manual page:"$'\n'"$(grep 'no-manual-page' "$WORK/lintian.log")"
fi
grep -q '^[EW]: ' "$WORK/lintian.log" && note "lintian: $(grep -c '^W: ' "$WORK/lintian.log") warnings"

note "installing"
: >"$WORK/installed"
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "$deb" >"$WORK/apt.log" 2>&1 || fail "apt could not install $deb"
dpkg -L barkeep >"$WORK/files.txt"

# The manual pages as man shows them, without a complaint from man or groff.
for page in barkeep barkeep-practice; do
  MANWIDTH=80 man --warnings -l "/usr/share/man/man6/$page.6.gz" >"$WORK/$page.man" \
    2>"$WORK/$page.man.err" || fail "man could not render $page(6)"
  [[ ! -s "$WORK/$page.man.err" ]] || fail "man warns about $page(6): $(cat "$WORK/$page.man.err")"
  grep -q "^NAME" "$WORK/$page.man" && grep -q -- "--version" "$WORK/$page.man" ||
    fail "$page(6) renders without its name or options: $(head -c 400 "$WORK/$page.man")"
done

mapfile -t metainfo < <(grep -x '/usr/share/metainfo/.*\.metainfo\.xml' "$WORK/files.txt")
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] || fail "the package has no AppStream metainfo"
appstreamcli validate --no-net "${metainfo[0]}" >"$WORK/appstream.log" 2>&1 ||
  fail "appstreamcli finds the metainfo invalid:"$'\n'"$(cat "$WORK/appstream.log")"
grep -q '<launchable type="desktop-id">barkeep.desktop</launchable>' "${metainfo[0]}" ||
  fail "the metainfo does not launch barkeep.desktop"

# The menu entry's command line, its field codes dropped.
exec_line() {
  local line
  line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$1.desktop" | head -n1)"
  [[ -n "$line" ]] || fail "$1.desktop has no Exec line"
  sed -E 's/ ?%[fFuUick]//g' <<<"$line"
}
read -ra barkeep_cmd <<<"$(exec_line barkeep)"
read -ra practice_cmd <<<"$(exec_line barkeep-practice)"
[[ "$(command -v "${barkeep_cmd[0]}")" == /usr/bin/barkeep ]] ||
  fail "barkeep.desktop starts ${barkeep_cmd[0]}, not the installed barkeep"

start_desktop
config="$XDG_CONFIG_HOME/barkeep/config.ini"
env -u DISPLAY barkeep --help >"$WORK/help.txt" 2>&1 || fail "barkeep --help failed: $(cat "$WORK/help.txt")"
for line in "  $config" "  /usr/share/doc/barkeep/README.md"; do
  grep -qxF "$line" "$WORK/help.txt" || fail "barkeep --help does not say '$line': $(cat "$WORK/help.txt")"
done
[[ ! -e "$XDG_CONFIG_HOME/barkeep" ]] || fail "the settings folder exists before the first save"
start_practice_entry() {
  start_program practice "${practice_cmd[@]}" --geometry +300+200 --drain 0 \
    --report "$WORK/practice.txt"
  PRACTICE_PID=$LAST_PID
  wait_window TARGET class '^BarkeepPractice$' || fail "the practice entry showed no window"
}
start_practice_entry
# Started as the menu starts it: from the home folder, which holds no res/.
(cd "$WORK" && exec "${barkeep_cmd[@]}") >>"$WORK/barkeep.log" 2>&1 &
BARKEEP_PID=$!
PIDS+=("$BARKEEP_PID")
wait_window PANEL class '^TForm4$' || fail "the panel did not show"
wait_logo
[[ -z "$(x_windows name '^barkeep$')" ]] || fail "an error box showed at start (cues not found?)"

# The HP switch shows its strip; Ctrl+S over the game writes it down.
click_panel 16 37
wait_for 20 shown TForm2 || fail "the HP switch did not show the strip"
focus "$TARGET"
keys ctrl+s
wait_for 20 grep -q '^mp_left=' "$config" || fail "Ctrl+S wrote no $config"
grep -qx 'hp_on=true' "$config" || fail "the saved profile lacks hp_on=true: $(cat "$config")"
[[ ! -e /usr/bin/config.ini ]] || fail "the installed copy wrote /usr/bin/config.ini"

# Switched off by hand, the strip comes back with Ctrl+L from that file.
click_panel 16 37
wait_for 20 hidden TForm2 || fail "the HP switch did not hide the strip"
focus "$TARGET"
keys ctrl+l
wait_for 20 shown TForm2 || fail "Ctrl+L did not load the profile from $config"
screenshot loaded

stop_program "$BARKEEP_PID"
stop_program "$PRACTICE_PID"

note "removing"
dpkg --purge barkeep >>"$WORK/dpkg.log" 2>&1 || fail "dpkg --purge barkeep failed"
rm -f "$WORK/installed"
left=()
while read -r path; do
  [[ "$path" == /usr/* && ! -d "$path" && -e "$path" ]] && left+=("$path")
done <"$WORK/files.txt"
for dir in /usr/share/barkeep /usr/share/doc/barkeep; do
  [[ -e "$dir" ]] && left+=("$dir")
done
((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
echo PASS
