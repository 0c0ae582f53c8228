#!/usr/bin/env bash
# The scripts a user meets first, run as a user runs them: examples/run
# names its cases when asked or given another name, .ci/run answers --help
# without running anything, and examples/picture draws with a display or
# without one or says what to install. Exits non-zero, saying which, on the
# first that fails.
set -uo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

examples/run --help > "$out/help" 2>&1 || fail "examples/run --help ends with status $?"
grep -q "CASE one of: sphere submerged-sphere wigley yacht yacht-waterlines" "$out/help" ||
  fail "examples/run --help names no cases: $(cat "$out/help")"
status=0
examples/run yaht > "$out/yaht" 2>&1 || status=$?
[ "$status" = 2 ] || fail "examples/run yaht ends with status $status"
grep -qx "no example case yaht; the cases: sphere submerged-sphere wigley yacht yacht-waterlines" "$out/yaht" ||
  fail "examples/run yaht: $(cat "$out/yaht")"
.ci/run --help > "$out/ci" 2>&1 || fail ".ci/run --help ends with status $?"
grep -q "^usage: .ci/run" "$out/ci" || fail ".ci/run --help: $(cat "$out/ci")"

# examples/picture in each situation a user meets, with stand-ins for
# pvpython and xvfb-run that record how they were called: with a display it
# runs pvpython on it and names ParaView's line; without one, under xvfb-run
# when that and xauth are there, else it says what to install and prints the
# xvfb-run line, which pasted into a shell draws the picture; without
# pvpython it names the Debian package that holds it. It never prints a
# pvpython or paraview line to run without a display, where both crash.
top=$PWD
mkdir -p "$out/tools" "$out/pv" "$out/xvfb" "$out/my runs/cases"
for t in cp sort tail dirname; do ln -s "$(command -v "$t")" "$out/tools/$t"; done
printf '#!/bin/sh\nfor a in "$@"; do printf "[%%s]" "$a"; done > "%s/called"\necho " DISPLAY=$DISPLAY" >> "%s/called"\nexit ${PVPYTHON_STATUS:-0}\n' \
  "$out" "$out" > "$out/pv/pvpython"
printf '#!/bin/sh\n[ "$1" = -a ] || exit 9\nshift\nDISPLAY=:99 exec "$@"\n' > "$out/xvfb/xvfb-run"
printf '#!/bin/sh\nexit 0\n' > "$out/xvfb/xauth"
chmod +x "$out/pv/pvpython" "$out/xvfb/xvfb-run" "$out/xvfb/xauth"
echo "plot of pass 7" > "$out/my runs/cases/yacht.t07"
echo "plot of pass 13" > "$out/my runs/cases/yacht.t13"
script=$(printf '%q' "$top/examples/picture.py")

# examples/picture in "my runs" with the PATH $1 and the display $2 (none
# when empty); its status in $status, its output in $out/said.
draw() {
  local path=$1 display=$2
  shift 2
  rm -f "$out/called"
  status=0
  (
    cd "$out/my runs"
    if [ -n "$display" ]; then export DISPLAY=$display; else unset DISPLAY; fi
    PATH=$path /bin/bash "$top/examples/picture" "$@"
  ) > "$out/said" 2>&1 || status=$?
}
said() { grep -qxF -- "$1" "$out/said" || fail "examples/picture ($2) does not say \"$1\": $(cat "$out/said")"; }
called() {
  [ "$(cat "$out/called" 2> /dev/null)" = "$1" ] ||
    fail "examples/picture ($2) calls pvpython with $(cat "$out/called" 2> /dev/null)"
}
tools=$out/tools
pv=$out/pv
xvfb=$out/xvfb

draw "$tools:$pv" :7 cases/yacht
[ "$status" = 0 ] || fail "examples/picture with a display ends with status $status: $(cat "$out/said")"
said "drawing: pvpython $script yacht.tec yacht.png yacht:\\ yacht.t13" "with a display"
said "plot file of the last pass: cases/yacht.t13, copied to yacht.tec; to open it in ParaView: paraview --data=yacht.tec" \
  "with a display"
called "[$top/examples/picture.py][yacht.tec][yacht.png][yacht: yacht.t13] DISPLAY=:7" "with a display"
[ "$(cat "$out/my runs/yacht.tec")" = "plot of pass 13" ] || fail "examples/picture copies not the newest plot file"

draw "$tools:$pv:$xvfb" "" cases/yacht
[ "$status" = 0 ] || fail "examples/picture under xvfb-run ends with status $status: $(cat "$out/said")"
said "drawing: xvfb-run -a pvpython $script yacht.tec yacht.png yacht:\\ yacht.t13" "without a display"
said "plot file of the last pass: cases/yacht.t13, copied to yacht.tec, which ParaView opens in its window where there is a display" \
  "without a display"
called "[$top/examples/picture.py][yacht.tec][yacht.png][yacht: yacht.t13] DISPLAY=:99" "without a display"

draw "$tools:$pv" "" cases/yacht "its yacht.png" "yacht: yacht.t13 (it's heeled)"
[ "$status" = 1 ] || fail "examples/picture without a display or xvfb-run ends with status $status"
said "no picture: no display, and no xvfb-run and xauth for a virtual one: apt-get install xvfb xauth (Debian's packages), then:" \
  "without xvfb-run"
line=$(sed -n 's/^  \(xvfb-run -a pvpython .*\)$/\1/p' "$out/said")
[ -n "$line" ] || fail "examples/picture without xvfb-run prints no xvfb-run line: $(cat "$out/said")"
(cd "$out/my runs" && unset DISPLAY && PATH=$xvfb:$pv:$PATH && eval "$line") ||
  fail "the picture command, pasted, fails: $line"
called "[$top/examples/picture.py][its yacht.tec][its yacht.png][yacht: yacht.t13 (it's heeled)] DISPLAY=:99" \
  "pasted from its hint"

draw "$tools" "" cases/yacht
[ "$status" = 1 ] || fail "examples/picture without pvpython ends with status $status"
said "no picture: ParaView's pvpython is not installed: apt-get install python3-paraview xvfb xauth (Debian's packages), then:" \
  "without pvpython"
said "  xvfb-run -a pvpython $script yacht.tec yacht.png yacht:\\ yacht.t13" "without pvpython"
draw "$tools" :7 cases/yacht
said "no picture: ParaView's pvpython is not installed: apt-get install python3-paraview (Debian's packages), then:" \
  "without pvpython, with a display"
said "  pvpython $script yacht.tec yacht.png yacht:\\ yacht.t13" "without pvpython, with a display"

PVPYTHON_STATUS=139 draw "$tools:$pv" :7 cases/yacht
[ "$status" = 1 ] || fail "examples/picture with pvpython failing ends with status $status"
said "no picture: pvpython ended with status 139 (its output: yacht.png.log)" "with pvpython failing"
draw "$tools:$pv" :7 cases/dinghy
[ "$status" = 2 ] || fail "examples/picture without a plot file ends with status $status"
said "picture: no plot file cases/dinghy.tNN (the solver returns it when GENERAL card 3 value 3, itec, is 1)" \
  "without a plot file"
draw "$tools" "" --help
[ "$status" = 0 ] && grep -q "^usage: picture CASE" "$out/said" || fail "examples/picture --help: $(cat "$out/said")"
echo "examples/run, .ci/run and the picture script answer as a user expects"
