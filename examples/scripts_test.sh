#!/usr/bin/env bash
# The scripts a user meets first, run as a user runs them: examples/run
# names its cases when asked or given another name, .ci/run answers --help
# without running anything, and the picture command that examples/run
# prints, pasted into a shell without a display, runs pvpython under
# xvfb-run with the title as one argument. Exits non-zero, saying which,
# on the first that fails.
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

# Stand-ins that record how they were called.
mkdir "$out/bin"
printf '#!/bin/sh\n[ "$1" = -a ] || exit 9\nshift\nexec "$@"\n' > "$out/bin/xvfb-run"
printf '#!/bin/sh\nfor a in "$@"; do printf "[%%s]" "$a"; done > "%s/called"\n' "$out" > "$out/bin/pvpython"
chmod +x "$out/bin/xvfb-run" "$out/bin/pvpython"
. examples/picture_command.sh
line=$(DISPLAY='' picture_command examples/picture.py "my runs/yacht.tec" yacht.png "yacht: yacht.t13 (it's heeled)")
case $line in xvfb-run\ -a\ pvpython\ *) ;; *) fail "the picture command without a display: $line" ;; esac
(unset DISPLAY; PATH=$out/bin:$PATH; eval "$line") || fail "the picture command, pasted, fails: $line"
[ "$(cat "$out/called")" = "[examples/picture.py][my runs/yacht.tec][yacht.png][yacht: yacht.t13 (it's heeled)]" ] ||
  fail "the picture command, pasted, calls pvpython with $(cat "$out/called")"
echo "examples/run, .ci/run and the picture command answer as a user expects"
