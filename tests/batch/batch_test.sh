#!/usr/bin/env bash
# The batch runner from the outside: arguments, exit status, standard error,
# the listing written back and the variables listed.
set -u
tavrix=$1
root=$2
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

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

# The batch runner stands on its own: a copy without the windows' program beside
# it still runs listings, and says so when asked for the windows.
mkdir "$work/alone" && cp "$tavrix" "$work/alone/tavrix"
"$work/alone/tavrix" --run "$work/ok.TAV" --vars > "$work/out" 2>/dev/null
check "a lone batch runner runs" "[ $? -eq 0 ] && grep -qx 'x = 2' $work/out"
"$work/alone/tavrix" "$work/ok.TAV" > /dev/null 2> "$work/err"
check "a lone batch runner asked for the windows exits 2" "[ $? -eq 2 ] && [ -s $work/err ]"

"$tavrix" --run "$work/ok.TAV" --trace > "$work/out" 2>/dev/null
check "trace shows items" "grep -q 'kind 3 \"x\"' $work/out"

# The function listings through the runner, answered OK in a fixed locale: the
# boxes each expects on standard error, its exit status, and every variable it
# expects that --vars lists (those not 0 or empty).
for f in "$root"/tests/listings/functions/*.TAV; do
  name=$(basename "$f")
  LC_ALL=en_GB.UTF-8 "$tavrix" --run "$f" --answer ok --vars > "$work/out" 2> "$work/err"
  status=$?
  sed -n 's/^!expect box "\(.*\)"$/\1/p' "$f" > "$work/boxes"
  check "$name: boxes on standard error" "cmp -s $work/boxes $work/err"
  want=0; grep -qx '!expect status error' "$f" && want=1
  check "$name: exit status" "[ $status -eq $want ]"
  missing=0
  while IFS= read -r v; do
    grep -qxF -- "$v" "$work/out" || { echo "  $name: no line '$v'"; missing=1; }
  done < <(sed -n 's/^!expect var \(.*\)$/\1/p' "$f" | grep -v -e ' = 0$' -e ' = ""$')
  check "$name: variables listed" "[ $missing -eq 0 ]"
done

# Listing files in UTF-8 and in Windows-1252: the same text draws the same
# picture, a listing written back keeps its encoding, and a character that 8-bit
# text cannot hold becomes "?" with a warning naming its line.
text=$'\nset hei 1\namove 1 5\ntext \xc3\xa9t\xc3\xa9 \xe2\x82\xac 5\n'
printf '%s%s' "$header" "$text" > "$work/utf8.TAV"
printf '%s%s' "$header" "$text" | iconv -f UTF-8 -t CP1252 > "$work/cp1252.TAV"
"$tavrix" --run "$work/utf8.TAV" -o "$work/utf8.png" --listing-out "$work/utf8.out" 2> "$work/err"
check "UTF-8 listing runs" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$work/cp1252.TAV" -o "$work/cp1252.png" --listing-out "$work/cp1252.out" 2> "$work/err"
check "Windows-1252 listing runs" "[ $? -eq 0 ] && [ ! -s $work/err ]"
check "both encodings draw the same picture" "cmp -s $work/utf8.png $work/cp1252.png"
check "UTF-8 written back as UTF-8" "cmp -s $work/utf8.TAV $work/utf8.out"
check "Windows-1252 written back as Windows-1252" "cmp -s $work/cp1252.TAV $work/cp1252.out"
printf '%s\na$ = "ok"\nb$ = "\xe4\xb8\xad"\n' "$header" > "$work/cjk.TAV"
"$tavrix" --run "$work/cjk.TAV" --vars > "$work/out" 2> "$work/err"
check "a character beyond 8 bits is named by its line" \
  "[ \"\$(cat $work/err)\" = 'U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line 5' ]"
check "and becomes a question mark" "grep -qx 'b\$ = \"?\"' $work/out"

# Writes that fail say why and end with status 2; nothing is counted as written
# that did not reach the file.
ln -s /dev/full "$work/full.png" # a picture name on a device that takes no bytes
for out in "-o $work/full.png" "--listing-out /dev/full"; do
  "$tavrix" --run "$work/ok.TAV" $out > /dev/null 2> "$work/err"
  check "$out exits 2" "[ $? -eq 2 ]"
  check "$out says why" "grep -qx 'tavrix: cannot write ${out#* }: No space left on device' $work/err"
done
"$tavrix" --run "$work/ok.TAV" --listing-out - > /dev/full 2> "$work/err"
check "--listing-out - onto a full standard output exits 2" "[ $? -eq 2 ] && [ -s $work/err ]"
"$tavrix" --run "$work/ok.TAV" --vars > /dev/full 2> "$work/err"
check "--vars onto a full standard output exits 2" \
  "[ $? -eq 2 ] && grep -qx 'tavrix: cannot write the standard output' $work/err"

# A header that stops the run says what is wrong, and the picture (a blank page)
# is written all the same.
printf '! test\nsize 15 12\nwindoworigin 0 0\ncircle 1\n' > "$work/noheader.TAV"
"$tavrix" --run "$work/noheader.TAV" -o "$work/noheader.png" > /dev/null 2> "$work/err"
check "a header error exits 1" "[ $? -eq 1 ]"
check "a header error is named" "[ \"\$(cat $work/err)\" = 'I3: The set of source lines used during startup is incorrect ' ]"
check "and the picture is written" "[ -s $work/noheader.png ]"

# A listing written back onto itself on a full disk stays whole. Mounting a small
# disk needs the system's permission; without it this part is skipped.
mkdir "$work/disk"
if mount -t tmpfs -o size=64k tmpfs "$work/disk" 2> /dev/null; then
  trap 'umount -l "$work/disk"; rm -rf "$work"' EXIT
  printf '%s\nx = 1/0\n' "$header" > "$work/disk/self.TAV"
  cp "$work/disk/self.TAV" "$work/self.before"
  head -c 100000 /dev/zero > "$work/disk/filler" 2> /dev/null
  "$tavrix" --run "$work/disk/self.TAV" --listing-out "$work/disk/self.TAV" -o "$work/disk/p.png" > /dev/null 2> "$work/err"
  # The run adds report lines, so a listing written back would differ.
  check "writes onto a full disk exit 2" "[ $? -eq 2 ]"
  check "both say why" "[ \$(grep -c 'No space left on device' $work/err) -eq 2 ]"
  check "the listing is whole" "cmp -s $work/disk/self.TAV $work/self.before"
else
  echo "skipped: the full disk cases (cannot mount a small file system here)"
fi

# A listing saved as UTF-16 runs as the same text in UTF-8; a binary file is named
# as such instead of being read as lines.
printf '%s%s' "$header" "$text" | iconv -f UTF-8 -t UTF-16 > "$work/utf16.TAV"
"$tavrix" --run "$work/utf16.TAV" -o "$work/utf16.png" --listing-out "$work/utf16.out" 2> "$work/err"
check "UTF-16 listing runs" "[ $? -eq 0 ] && [ ! -s $work/err ]"
check "UTF-16 draws as UTF-8" "cmp -s $work/utf8.png $work/utf16.png"
check "UTF-16 written back as UTF-16" "cmp -s $work/utf16.TAV $work/utf16.out"
"$tavrix" --run "$work/utf8.png" > "$work/out" 2> "$work/err"
check "a binary file exits 2" "[ $? -eq 2 ]"
check "a binary file is named" "[ \"\$(cat $work/err)\" = \"tavrix: cannot read $work/utf8.png: it holds binary data, not the text of a listing\" ]"

# Pictures by the extension of -o, as the README shows them: SVG and PDF from
# the recording, a PNG at a scale, smooth drawing.
graph="$root/examples/graph_lines.TAV"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
"$tavrix" --run "$graph" -o "$work/graph.png" 2> "$work/err"
check "graph as PNG" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$graph" -o "$work/graph.svg" 2> "$work/err"
check "graph as SVG" "[ $? -eq 0 ] && [ ! -s $work/err ] && grep -q '<svg width=\"160mm\" height=\"120mm\"' $work/graph.svg"
check "SVG keeps the title as text" "grep -q '>Temperatures over a day</text>' $work/graph.svg"
"$tavrix" --run "$graph" -o "$work/graph.pdf" 2> "$work/err"
check "graph as PDF" "[ $? -eq 0 ] && [ ! -s $work/err ] && head -c 5 $work/graph.pdf | grep -q '%PDF-'"
"$tavrix" --run "$graph" --scale 4 -o "$work/poster.png" 2> "$work/err"
check "--scale 4 gives four times the pixels" \
  "[ $? -eq 0 ] && [ \"\$(png_size $work/graph.png)\" = 801x601 ] && [ \"\$(png_size $work/poster.png)\" = 3204x2404 ]"
"$tavrix" --run "$root/examples/house.TAV" --antialias -o "$work/house.png" 2> "$work/err"
check "--antialias runs" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$root/examples/house.TAV" -o "$work/house-plain.png"
check "--antialias changes the picture" "! cmp -s $work/house.png $work/house-plain.png"
for bad in "--scale 0" "--scale 17" "--scale x" "-o pic.gif"; do
  # shellcheck disable=SC2086
  "$tavrix" --run "$graph" $bad > /dev/null 2>&1
  check "$bad refused" "[ $? -eq 2 ]"
done

for f in "$root"/examples/*.TAV; do
  [ -e "$f" ] || continue
  "$tavrix" --run "$f" > /dev/null 2> "$work/err"
  check "example $(basename "$f") runs cleanly" "[ $? -eq 0 ] && [ ! -s $work/err ]"
done
exit $fail
