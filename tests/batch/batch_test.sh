#!/usr/bin/env bash
# The batch runner from the outside: arguments, exit status, standard error,
# the listing written back and the variables listed.
set -u
tavrix=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # description, condition
  if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi
}
header=$'! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50'

printf '%s\nx = 2\na$ = "hi"\nk0 = 0.1\n' "$header" > "$work/ok.TAV"
"$tavrix" --run "$work/ok.TAV" --vars > "$work/out" 2> "$work/err"
check "clean run exits 0" "[ $? -eq 0 ]"
check "vars listed" "[ \"\$(cat $work/out)\" = \$'x = 2\nk0 = 0.1\na\$ = \"hi\"' ]"
check "no boxes" "[ ! -s $work/err ]"

printf '%s\nx = 1/0\n' "$header" > "$work/err.TAV"
"$tavrix" --run "$work/err.TAV" --listing-out "$work/listing" 2> "$work/err"
check "error run exits 1" "[ $? -eq 1 ]"
check "box text on stderr" "[ \"\$(cat $work/err)\" = 'M21: Division by zero' ]"
check "report lines written" "grep -qx '! Run aborted - Error in analysing line' $work/listing"

printf '%s\nx = 1\nhalt\n' "$header" > "$work/halt.TAV"
"$tavrix" --run "$work/halt.TAV" --listing-out - > "$work/out" 2>/dev/null
check "halt exits 0" "[ $? -eq 0 ]"
check "listing to stdout" "tail -1 $work/out | grep -qx '! Run halted'"

printf '%s\nfor i = 1 to 3 step -1\nnext\n' "$header" > "$work/ask.TAV"
printf '%s\nk = 3e9\n' "$header" > "$work/m5.TAV"
"$tavrix" --run "$work/m5.TAV" --answer ok --vars > "$work/out" 2>/dev/null
check "--answer ok takes OK" "grep -qx 'k = 2.1e+09' $work/out"
"$tavrix" --run "$work/m5.TAV" > /dev/null 2>&1
check "--answer abort is the default" "[ $? -eq 1 ]"

printf '%s\nwhile 1\nendwhile\n' "$header" > "$work/loop.TAV"
timeout 20 "$tavrix" --run "$work/loop.TAV" --max-seconds 0.5 > /dev/null 2>&1
check "time limit exits 1" "[ $? -eq 1 ]"

"$tavrix" --run "$work/missing.TAV" > /dev/null 2>&1
check "unreadable file exits 2" "[ $? -eq 2 ]"
"$tavrix" --run "$work/ok.TAV" --answer maybe > /dev/null 2>&1
check "bad argument exits 2" "[ $? -eq 2 ]"

"$tavrix" --run "$work/ok.TAV" --trace > "$work/out" 2>/dev/null
check "trace shows items" "grep -q 'kind 3 \"x\"' $work/out"

for f in "$root"/examples/*.TAV; do
  [ -e "$f" ] || continue
  "$tavrix" --run "$f" > /dev/null 2> "$work/err"
  check "example $(basename "$f") runs cleanly" "[ $? -eq 0 ] && [ ! -s $work/err ]"
done
exit $fail
