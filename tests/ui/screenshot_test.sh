#!/usr/bin/env bash
# Starts the program on a virtual X display (Xvfb), draws an example and takes a
# screenshot of the screen and of both windows. Fails when the program cannot
# open its windows on a real display or the picture does not reach the screen.
set -u
tavrix=$1
root=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
if ! command -v xvfb-run > /dev/null; then
  echo "FAILED: xvfb-run is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$tavrix" --screenshot "$out" "$root/examples/house.TAV" > "$out/report.txt" 2> "$out/stderr.txt"
status=$?
cat "$out/report.txt"
fail=0
[ $status -eq 0 ] || { echo "FAILED: exit status $status"; tail -20 "$out/stderr.txt"; fail=1; }
grep -qx "platform xcb" "$out/report.txt" || { echo "FAILED: not on the X display"; fail=1; }
for f in screen editor display; do
  [ -s "$out/$f.png" ] || { echo "FAILED: no $f.png"; fail=1; }
done
exit $fail
