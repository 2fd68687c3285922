#!/usr/bin/env bash
# What bounds a batch run that never ends by itself: the memory a looping run
# holds stays flat, the lines and messages it writes stop at their limits, the
# time limit covers the writing of the picture, a page that draws also saves,
# and a pipe with no reader is refused instead of waited on.
set -u
tavrix=$1
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# A sanitizer build keeps freed memory aside for a while; a small quarantine
# lets the figures below show what the program itself holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4"

# The peak memory (kB) of a run at two moments: after 1 s and after 3 s. The
# run itself is started with its arguments and a time limit of 4 s; its standard
# error goes to $work/err. Prints "EARLY LATE".
peaks() {
  ( exec "$tavrix" "$@" --max-seconds 4 2> "$work/err" > /dev/null ) &
  local pid=$! early late
  sleep 1
  early=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  sleep 2
  late=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  wait "$pid"
  echo "${early:-0} ${late:-0}"
}
# Growth of at most 32 MB between the two moments counts as flat (the runs
# below grew by hundreds of MB a second when nothing bounded them).
flat() { [ "$2" -gt 0 ] && [ $(($2 - $1)) -lt 32768 ]; }

# Diagnostics in an endless loop: the listing grows by 10,000 lines, then by one
# line that says the rest were left out, and then no more.
printf '%s\ndiagnostics\nwhile 1 = 1\nendwhile\n' "$header" > "$work/diag.TAV"
read -r early late < <(peaks --run "$work/diag.TAV" --listing-out "$work/diag.out")
echo "diagnostics loop: peak ${early} kB after 1 s, ${late} kB after 3 s"
check "a diagnostics loop holds its memory flat" "flat $early $late"
check "and writes 10,000 diagnostics lines and a note" \
  "[ \$(grep -c '^! *[0-9]' $work/diag.out) -eq 10000 ] && grep -qx '! Diagnostics lines after the first 10000 were left out' $work/diag.out"
check "and ends on its time limit" "grep -qx '! Run aborted - time limit reached' $work/diag.out"

# A long string written again and again: only the part of it that reaches the
# picture is kept for the recording, and the recording folds on its texts too.
printf '%s\na$ = "xxxxxxxxxxxxxxxx"\nfor i = 1 to 16\na$ = a$+a$\nnext\nwhile 1\namove 1 1\nwrite a$\nendwhile\n' \
  "$header" > "$work/write.TAV"
read -r early late < <(peaks --run "$work/write.TAV")
echo "long text loop: peak ${early} kB after 1 s, ${late} kB after 3 s"
check "a loop writing a long string holds its memory flat" "flat $early $late"

# Markers without end: the recording folds into the picture as it stands, a
# copy rather than drawing millions of markers again inside one statement, so
# the run stops at its limit.
printf '%s\nwhile 1\namove 7 6\nmarker fcircle 0.2\nendwhile\n' "$header" > "$work/markers.TAV"
start=$(date +%s%N)
"$tavrix" --run "$work/markers.TAV" --max-seconds 3 > /dev/null 2>&1
took=$((($(date +%s%N) - start) / 1000000))
echo "marker loop under a limit of 3 s: $took ms"
check "a marker loop ends within a second of its limit" "[ $took -lt 4000 ]"

# A warning answered OK in an endless loop: the first 1,000 boxes are written to
# standard error and kept, the rest counted.
printf '%s\nwhile 1 = 1\na = 1e400\nendwhile\n' "$header" > "$work/boxes.TAV"
read -r early late < <(peaks --run "$work/boxes.TAV" --answer ok)
echo "message loop: peak ${early} kB after 1 s, ${late} kB after 3 s"
check "a loop of messages holds its memory flat" "flat $early $late"
check "and writes the first 1,000 to standard error" \
  "[ \$(grep -c ':[0-9]*: T3: Overflow. Will set value to +5.5E305$' $work/err) -eq 1000 ] && [ \$(wc -l < $work/err) -eq 1001 ]"
check "and then how many were left out" "tail -1 $work/err | grep -qE '^tavrix: [0-9]+ more messages were left out after the first 1000$'"

# The time limit covers the picture. Many lines drawn again at 16 times the
# pixels and smooth would take minutes: the writing stops at the limit. A run
# stopped by its limit while drawing has no time left for its picture. Either
# way the run says that the picture could not be written in time, leaves no
# file and ends soon after its limit.
small=$'! test\nsize 10 8\nwindoworigin 0 0\npixelspercm 50'
printf '%s\nfor k = 1 to 200000\naline 10*rnd(0) 8*rnd(0)\nnext\n' "$small" > "$work/lines.TAV"
printf '%s\nwhile 1\naline 10*rnd(0) 8*rnd(0)\nendwhile\n' "$small" > "$work/endless.TAV"
for job in "lines.TAV lines.png --scale 16 --antialias" "endless.TAV endless.svg" "endless.TAV endless.pdf" \
           "endless.TAV endless.png --scale 4"; do
  read -r listing picture options <<< "$job"
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  timeout 60 "$tavrix" --run "$work/$listing" --max-seconds 2 $options -o "$work/$picture" > /dev/null 2> "$work/err"
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  echo "$listing -o $picture $options under a limit of 2 s: $took ms, status $status"
  check "$picture: the limit stops the writing (status 3, a time limit's)" "[ $status -eq 3 ]"
  check "$picture: and says why" "grep -qx 'tavrix: cannot write $work/$picture: it took longer than the time limit' $work/err"
  check "$picture: and leaves no file" "[ ! -e $work/$picture ]"
  check "$picture: and ends within 3 s of the limit" "[ $took -lt 5000 ]"
done
# The same listing at a size that is written in time.
printf '%s\nfor k = 1 to 200\naline 15*rnd(0) 12*rnd(0)\nnext\n' "$header" > "$work/few.TAV"
"$tavrix" --run "$work/few.TAV" --max-seconds 20 --scale 2 --antialias -o "$work/few.png" 2> "$work/err"
check "a picture written within the limit is written" "[ $? -eq 0 ] && [ -s $work/few.png ] && [ ! -s $work/err ]"

# A page of 10001 x 10001 pixels draws, and saves as PNG and as a bitmap
# (streamed: the bitmap's 300 MB go to the device as they are made).
printf '! big\nsize 100 100\nwindoworigin 0 0\npixelspercm 100\namove 1 1\naline 99 99\n' > "$work/big.TAV"
"$tavrix" --run "$work/big.TAV" -o "$work/big.png" 2> "$work/err"
check "a page of 10001 x 10001 pixels saves as PNG" \
  "[ $? -eq 0 ] && [ ! -s $work/err ] && [ \"\$(png_size $work/big.png)\" = 10001x10001 ]"
ln -s /dev/null "$work/big.bmp"
"$tavrix" --run "$work/big.TAV" -o "$work/big.bmp" 2> "$work/err"
check "and as a bitmap" "[ $? -eq 0 ] && [ ! -s $work/err ]"

# A page refused at the start (I4) writes no picture of another size, and says so.
printf '! huge\nsize 1000 1000\nwindoworigin 0 0\npixelspercm 100\n' > "$work/huge.TAV"
"$tavrix" --run "$work/huge.TAV" -o "$work/huge.png" 2> "$work/err"
check "a page refused with I4 exits 2" "[ $? -eq 2 ]"
check "and names the reason" \
  "tail -1 $work/err | grep -qx 'tavrix: cannot write $work/huge.png: the page is too big to be drawn (I4)'"
check "and writes no picture" "[ ! -e $work/huge.png ]"

# A pipe that no program reads from is refused at once, for the picture and for
# the listing; one that is read from takes the bytes.
mkfifo "$work/pipe.png" "$work/pipe.TAV"
printf '%s\namove 1 1\naline 5 5\n' "$header" > "$work/ok.TAV"
timeout 20 "$tavrix" --run "$work/ok.TAV" -o "$work/pipe.png" 2> "$work/err"
status=$?
check "-o onto a pipe without a reader exits 2 at once" "[ $status -eq 2 ]"
check "and says why" "grep -qx 'tavrix: cannot write $work/pipe.png: It is a pipe that no program reads from.' $work/err"
timeout 20 "$tavrix" --run "$work/ok.TAV" --listing-out "$work/pipe.TAV" 2> "$work/err"
check "--listing-out onto a pipe without a reader exits 2 at once" \
  "[ $? -eq 2 ] && grep -qx 'tavrix: cannot write $work/pipe.TAV: It is a pipe that no program reads from.' $work/err"
timeout 20 cat "$work/pipe.png" > "$work/from-pipe.png" &
reader=$!
sleep 0.2
timeout 20 "$tavrix" --run "$work/ok.TAV" -o "$work/pipe.png" 2> "$work/err"
status=$?
wait "$reader"
check "a pipe with a reader takes the picture" "[ $status -eq 0 ] && [ \"\$(png_size $work/from-pipe.png)\" = 751x601 ]"
exit $fail
