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
check "box text on stderr, after the listing and its line" \
  "[ \"\$(cat $work/err)\" = '$work/err.TAV:5: M21: Division by zero' ]"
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
check "time limit exits 3" "[ $? -eq 3 ]"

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
  sed "s|^$f:[0-9]*: ||" "$work/err" > "$work/texts"
  check "$name: boxes on standard error" "cmp -s $work/boxes $work/texts"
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
  "[ \"\$(cat $work/err)\" = '$work/cjk.TAV:6: U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line 5' ]"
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
check "a header error is named" "[ \"\$(cat $work/err)\" = '$work/noheader.TAV:4: I3: The set of source lines used during startup is incorrect ' ]"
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

# What is no file, or larger than a listing may be, is refused at once with its
# reason: nothing is read from it, nothing waits on it.
mkfifo "$work/pipe.TAV"
truncate -s 2G "$work/sparse.TAV"
ln -s loop2.TAV "$work/loop1.TAV" && ln -s loop1.TAV "$work/loop2.TAV"
for c in "/dev/zero:it is not a file (a folder, a pipe or a device)" \
         "$work/pipe.TAV:it is not a file (a folder, a pipe or a device)" \
         "$work:it is not a file (a folder, a pipe or a device)" \
         "$work/sparse.TAV:it is larger than 64 MB" \
         "$work/loop1.TAV:its symbolic links go round in a loop" \
         "$work/missing.TAV:it does not exist"; do
  file=${c%%:*}
  timeout 10 "$tavrix" --run "$file" > /dev/null 2> "$work/err"
  check "--run $file exits 2" "[ $? -eq 2 ]"
  check "--run $file says why" "[ \"\$(cat $work/err)\" = \"tavrix: cannot read $file: ${c#*:}\" ]"
done

# Safe mode: the listing reads only files of its own folder (or the sandbox),
# by relative names; the rest is refused with the reason.
mkdir -p "$work/safe/sub" "$work/safe/listing"
printf '5 6\n' > "$work/safe/secret.DAT"
printf '1 2\n' > "$work/safe/listing/mine.DAT"
ln -s ../secret.DAT "$work/safe/listing/link.DAT"
for c in "mine.DAT:" \
         "../secret.DAT:it lies outside the folder safe mode reads from" \
         "link.DAT:it lies outside the folder safe mode reads from" \
         "$work/safe/listing/mine.DAT:safe mode reads only names relative to the listing's folder" \
         "/proc/self/environ:safe mode reads only names relative to the listing's folder"; do
  name=${c%%:*} why=${c#*:}
  printf '%s\nbegin graph\ndata "%s"\nend graph\n' "$header" "$name" > "$work/safe/listing/read.TAV"
  "$tavrix" --run "$work/safe/listing/read.TAV" > /dev/null 2> "$work/err"
  code=$?
  if [ -z "$why" ]; then
    check "--safe off reads $name" "[ $code -eq 0 ] && [ ! -s $work/err ]"
    "$tavrix" --run "$work/safe/listing/read.TAV" --safe > /dev/null 2> "$work/err"
    check "--safe reads $name" "[ $? -eq 0 ] && [ ! -s $work/err ]"
  else
    "$tavrix" --run "$work/safe/listing/read.TAV" --safe > /dev/null 2> "$work/err"
    check "--safe refuses $name" "[ $? -eq 1 ] && grep -qF \"G82: Safe mode reads no datafile $name: $why\" $work/err"
  fi
done
printf '%s\nbegin graph\ndata "../secret.DAT"\nend graph\n' "$header" > "$work/safe/listing/up.TAV"
"$tavrix" --run "$work/safe/listing/up.TAV" --sandbox "$work/safe" > /dev/null 2> "$work/err"
check "--sandbox DIR reads inside DIR" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$work/safe/listing/up.TAV" --sandbox "$work/safe/sub" > /dev/null 2> "$work/err"
check "--sandbox DIR refuses what lies outside DIR" "[ $? -eq 1 ] && grep -q 'G82: Safe mode reads no datafile ../secret.DAT: it lies outside' $work/err"
"$tavrix" --run "$work/safe/listing/up.TAV" --sandbox "$work/safe/none" > /dev/null 2> "$work/err"
check "--sandbox of no folder exits 2" "[ $? -eq 2 ] && [ \"\$(cat $work/err)\" = \"tavrix: cannot read $work/safe/none: it is not a folder\" ]"
# Safe mode's limits are on without being asked for: a run of a minute at most
# and 1 GB of memory beyond the program's start.
"$tavrix" --run "$work/loop.TAV" --safe > /dev/null 2>&1 &
looping=$!
sleep 1
data_limit=$(awk '/^Max data size/ { print $4 }' "/proc/$looping/limits")
data_now=$(($(awk '/^VmData:/ { print $2 }' "/proc/$looping/status") * 1024))
kill "$looping"; wait "$looping" 2>/dev/null
check "--safe limits the memory to 1 GB beyond the start" \
  "[ \"$data_limit\" != unlimited ] && [ \$((data_limit - data_now)) -gt \$((1073741824 - 104857600)) ] && [ \$((data_limit - data_now)) -le 1073741824 ]"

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

# --- The command line's conventions ---

# --help and --version answer on standard output with status 0, and never need
# the windows (the lone copy has no windows' program beside it).
for opt in --help -h; do
  "$work/alone/tavrix" $opt > "$work/out" 2> "$work/err"
  check "$opt exits 0 with nothing on stderr" "[ $? -eq 0 ] && [ ! -s $work/err ]"
  check "$opt shows the usage" "grep -q '^usage: tavrix' $work/out && grep -q -- '--batch MANIFEST' $work/out"
  check "$opt lists the exit statuses" \
    "grep -q '3 the time limit stopped it' $work/out && grep -q '143 stopped by SIGTERM' $work/out"
done
version=$(sed -n 's/^project(tavrix VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
for opt in --version -V; do
  "$work/alone/tavrix" $opt > "$work/out" 2> "$work/err"
  check "$opt exits 0" "[ $? -eq 0 ] && [ ! -s $work/err ]"
  check "$opt names the project's version and a commit" \
    "grep -Eqx 'tavrix $version \\(commit ([0-9a-f]{7,40}|unknown)\\)' $work/out"
done
if git -C "$root" rev-parse HEAD > /dev/null 2>&1; then
  commit=$(sed -n 's/.*(commit \(.*\))/\1/p' "$work/out")
  check "the commit is one of the sources' history" "git -C $root cat-file -e $commit^{commit} 2> /dev/null"
fi

# A repeated option, a second listing, an option without its value, and options
# that cannot go together are refused with status 2 and the reason, and nothing
# runs: no picture is written.
printf 'ok.TAV\n' > "$work/jobs.txt"
while IFS='|' read -r args reason; do
  rm -f "$work/r1.png" "$work/r2.png"
  # shellcheck disable=SC2086
  (cd "$work" && "$tavrix" $args > out 2> err)
  status=$?
  check "'$args' exits 2" "[ $status -eq 2 ] && [ ! -e $work/r1.png ] && [ ! -e $work/r2.png ]"
  check "'$args' says why" "head -1 $work/err | grep -qF -- '$reason'"
done <<'CASES'
--run ok.TAV --run ok.TAV -o r1.png|--run is given twice
--run ok.TAV -o r1.png -o r2.png|-o is given twice
--vars --run ok.TAV --vars|--vars is given twice
--run ok.TAV ok.TAV -o r1.png|a second listing ok.TAV
-o r1.png ok.TAV|a listing is run with --run ok.TAV
--run ok.TAV -o|-o needs a value
--run ok.TAV --bogus|unknown argument --bogus
--run ok.TAV -o - --vars --format png|standard output holds the picture alone
--run ok.TAV -o -|-o - needs --format
--run ok.TAV -o r1.png --format gif|--format takes png, svg, pdf or bmp
--run ok.TAV --quiet --warn|--quiet excludes --warn
--run ok.TAV --jobs 2|--jobs and --shard go with --batch only
--batch jobs.txt -o r1.png|not by -o or --format
--run ok.TAV --batch jobs.txt|--run and --batch exclude each other
--vars|--run LISTING or --batch MANIFEST is required
CASES

# Messages name the listing and the line (from 1) before their text; inside a
# subroutine the calls that led there follow, the latest first; a data file's
# fault names the file and its line too. Vim's quickfix list, with the
# errorformat the README gives, jumps to each.
printf '%s\nsub "inner" a\n  x = 1/a\nendsub\nsub "outer" b\n  @inner b\nendsub\n@outer 2\n@outer 0\n' \
  "$header" > "$work/calls.TAV"
"$tavrix" --run "$work/calls.TAV" > /dev/null 2> "$work/err"
check "a fault in a subroutine exits 1" "[ $? -eq 1 ]"
check "names its line and the calls that led there" "[ \"\$(cat $work/err)\" = \"$work/calls.TAV:6: M21: Division by zero
  called from $work/calls.TAV:9
  called from $work/calls.TAV:12\" ]"
mkdir "$work/data"
printf '1 2\n\n2 3\n3 4x\n' > "$work/data/rows.DAT"
printf '%s\nbegin graph\n  data "rows.DAT"\n  d01 line\nend graph\n' "$header" > "$work/data/graph.TAV"
"$tavrix" --run "$work/data/graph.TAV" > /dev/null 2> "$work/err"
check "a data file's fault names the listing's line and the file's" \
  "grep -q '^$work/data/graph.TAV:6: $work/data/rows.DAT:4: G36: ' $work/err"
printf '%s\nx = 1\nhalt\n' "$header" > "$work/clean.TAV"
"$tavrix" --run "$work/clean.TAV" 2> "$work/err"
check "a run without a fault says nothing" "[ $? -eq 0 ] && [ ! -s $work/err ]"
if command -v vim > /dev/null; then
  efm=$(sed -n 's/^:set errorformat=//p' "$root/README.md")
  "$tavrix" --run "$work/calls.TAV" 2> "$work/quickfix.txt"
  vim -u NONE -N -es -c "set errorformat=$efm" -c "cgetfile $work/quickfix.txt" \
    -c "call writefile(map(getqflist(), {_, e -> bufname(e.bufnr) . ':' . e.lnum . ':' . e.valid . ':' . e.text}), '$work/qf')" \
    -c 'qa!' < /dev/null > /dev/null 2>&1
  check "Vim reads the message and each call as places" "[ \"\$(cat $work/qf)\" = \"$work/calls.TAV:6:1:M21: Division by zero
$work/calls.TAV:9:1:
$work/calls.TAV:12:1:\" ]"
else
  echo "skipped: the Vim quickfix case (no vim)"
fi

# - for standard input: the listing from a pipe, its data files in the working
# folder; -o - writes nothing but the picture to standard output, the very bytes
# the file would hold.
cp "$root/examples/graph_lines.TAV" "$root/examples/temperatures.DAT" "$work/data/"
(cd "$work/data" && "$tavrix" --run - -o "$work/piped.png" < graph_lines.TAV 2> "$work/err")
check "--run - reads standard input, data from the working folder" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$graph" -o "$work/named.png"
check "and draws what the file draws" "cmp -s $work/piped.png $work/named.png"
for format in png svg pdf bmp; do
  SOURCE_DATE_EPOCH=1700000000 "$tavrix" --run "$graph" -o "$work/file.$format"
  SOURCE_DATE_EPOCH=1700000000 "$tavrix" --run "$graph" -o - --format $format > "$work/stdout.$format" 2> "$work/err"
  check "-o - --format $format writes the file's bytes alone" \
    "[ $? -eq 0 ] && [ ! -s $work/err ] && cmp -s $work/file.$format $work/stdout.$format"
done
"$tavrix" --run "$graph" -o "$work/named.img" --format svg
check "--format names the format whatever the file's name" "grep -q '<svg' $work/named.img"
printf '%s\nx = 1/0\n' "$header" | "$tavrix" --run - 2> "$work/err"
check "a message of standard input's listing names it <stdin>" \
  "[ $? -eq 1 ] && [ \"\$(cat $work/err)\" = '<stdin>:5: M21: Division by zero' ]"
"$tavrix" --run "$work/ok.TAV" -o - --format png > /dev/full 2> "$work/err"
check "-o - onto a full standard output exits 2" "[ $? -eq 2 ] && grep -q 'cannot write the standard output' $work/err"

# A PDF holds no date of the clock: two runs a second apart give the same bytes;
# SOURCE_DATE_EPOCH dates it.
"$tavrix" --run "$graph" -o "$work/first.pdf"
sleep 1.1
"$tavrix" --run "$graph" -o "$work/second.pdf"
check "two PDFs of a listing are the same bytes" "cmp -s $work/first.pdf $work/second.pdf"
check "a PDF without SOURCE_DATE_EPOCH has no date" "! grep -aq CreationDate $work/first.pdf"
check "SOURCE_DATE_EPOCH dates the PDF" "grep -aq '/CreationDate (D:20231114221320Z)' $work/file.pdf"
if command -v pdfinfo > /dev/null; then
  check "and the PDFs still read" \
    "pdfinfo $work/first.pdf > /dev/null 2>&1 && pdfinfo $work/file.pdf | grep -q '^CreationDate: .*2023'"
fi

# --warn names the lines that run without a message but hardly as meant, once
# per name and line; --quiet drops the warning boxes; --warnings-are-errors
# makes a run that warned fail.
printf '%s\nboxx 2 2\nfor i = 1 to 3\n  y = y + widht\nnext\nx = sine(1) + pi\nz = blue\nalin 3 4\n' \
  "$header" > "$work/typos.TAV"
"$tavrix" --run "$work/typos.TAV" --warn > /dev/null 2> "$work/err"
check "--warn keeps the exit status" "[ $? -eq 0 ]"
w="$work/typos.TAV"
check "--warn names each case once, by line" "[ \"\$(cat $work/err)\" = \"$w:5: warning: boxx reads 0 - it is no variable, constant or colour
$w:5: warning: the line is only an expression and does nothing - boxx is no statement
$w:7: warning: widht reads 0 - it is no variable, constant or colour
$w:9: warning: sine( reads 0 - there is no function sine
$w:11: warning: alin reads 0 - it is no variable, constant or colour
$w:11: warning: the line is only an expression and does nothing - alin is no statement\" ]"
printf '%s\nx$ = "open\ny = 2 * (1 + 2\n' "$header" > "$work/open.TAV"
"$tavrix" --run "$work/open.TAV" --warn --listing-out "$work/open-out.TAV" > /dev/null 2> "$work/err"
w="$work/open.TAV"
check "--warn names a string and a bracket left open, before the bracket's error" \
  "[ \"\$(head -2 $work/err)\" = \"$w:5: warning: the string is never closed - it runs to the end of the line
$w:6: warning: the bracket ( is never closed\" ] && sed -n 3p $work/err | grep -q '^$w:6: T1: '"
printf '%s\nsub "f" a\nx = a/0\nendsub\n@f 2\n' "$header" > "$work/insub.TAV"
"$tavrix" --run "$work/insub.TAV" --listing-out "$work/insub-out.TAV" > /dev/null 2>&1
check "an error in a subroutine names the call in the report lines" \
  "[ \"\$(sed -n '9,10p' $work/insub-out.TAV)\" = '! called from line 10
endsub' ] && [ \"\$(sed -n 11p $work/insub-out.TAV)\" = '@f 2' ]"
"$tavrix" --run "$work/typos.TAV" > /dev/null 2> "$work/err"
check "without --warn the same run says nothing" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$work/typos.TAV" --warn --warnings-are-errors > /dev/null 2>&1
check "--warnings-are-errors makes a warned run exit 1" "[ $? -eq 1 ]"
"$tavrix" --run "$work/clean.TAV" --warn --warnings-are-errors > /dev/null 2>&1
check "--warnings-are-errors leaves a clean run 0" "[ $? -eq 0 ]"
printf '%s\nbegin graph\nend graph\nd01 line\n' "$header" > "$work/warnbox.TAV"
"$tavrix" --run "$work/warnbox.TAV" 2> "$work/err"
check "a warning box is shown" "[ $? -eq 0 ] && grep -q 'G24: Not in graph setup mode' $work/err"
"$tavrix" --run "$work/warnbox.TAV" --quiet 2> "$work/err"
check "--quiet drops it" "[ $? -eq 0 ] && [ ! -s $work/err ]"
"$tavrix" --run "$work/warnbox.TAV" --warnings-are-errors 2> /dev/null
check "--warnings-are-errors counts a warning box" "[ $? -eq 1 ]"
"$tavrix" --run "$work/cjk.TAV" --quiet 2> "$work/err"
check "--quiet drops the lost-characters warning too" "[ $? -eq 0 ] && [ ! -s $work/err ]"

# --- Many listings in one process ---

# Each job of a manifest runs in a fresh session, as a process of its own would:
# over every example (and a few listings that fail), the picture, the
# variables, the messages and the exit status are those of a separate --run,
# one job at a time and four at once.
mkdir "$work/many"
: > "$work/many/jobs.txt"
: > "$work/many/expected"
listings=("$root"/examples/*.TAV "$work/err.TAV" "$work/calls.TAV" "$work/typos.TAV" "$work/m5.TAV")
for f in "${listings[@]}"; do
  name=$(basename "$f" .TAV)
  "$tavrix" --run "$f" -o "$work/many/$name.alone.png" --vars > "$work/many/$name.vars" 2> "$work/many/$name.err"
  printf '%s\t%s\t%s\n' "$f" "$?" "$name" >> "$work/many/expected"
  printf '{"listing": "%s", "output": "%s.png", "vars": true}\n' "$f" "$name" >> "$work/many/jobs.txt"
done
# The JSON lines as "LISTING<TAB>EXIT<TAB>NAME", and each job's variables and
# messages in the files --run writes them to.
cat > "$work/many/split.py" <<'PY'
import json, os, sys
folder, suffix = sys.argv[1], sys.argv[2]
for line in sys.stdin:
    job = json.loads(line, parse_float=str, parse_int=str)
    name = os.path.basename(job["listing"])[:-4]
    print("%s\t%s\t%s" % (job["listing"], job["exit"], name))
    with open(os.path.join(folder, name + ".vars" + suffix), "wb") as out:
        for key, value in job["vars"].items():
            text = '"%s"' % value if key.endswith("$") else value
            out.write(("%s = %s\n" % (key, text)).encode("cp1252"))
    with open(os.path.join(folder, name + ".err" + suffix), "wb") as out:
        for message in job["messages"]:
            out.write((message + "\n").encode("cp1252"))
PY
for jobs in 1 4; do
  "$tavrix" --batch "$work/many/jobs.txt" --jobs $jobs > "$work/many/lines.$jobs" 2> "$work/err"
  check "--batch --jobs $jobs exits 1 when a job failed" "[ $? -eq 1 ] && [ ! -s $work/err ]"
  python3 "$work/many/split.py" "$work/many" ".$jobs" < "$work/many/lines.$jobs" > "$work/many/got.$jobs"
  check "--jobs $jobs: a line per job, in the manifest's order, with the exit of --run" \
    "cmp -s $work/many/expected $work/many/got.$jobs"
  differ=0
  while IFS=$'\t' read -r f _ name; do
    cmp -s "$work/many/$name.alone.png" "$work/many/$name.png" || { echo "  $name: another picture"; differ=1; }
    cmp -s "$work/many/$name.vars" "$work/many/$name.vars.$jobs" || { echo "  $name: other variables"; differ=1; }
    cmp -s "$work/many/$name.err" "$work/many/$name.err.$jobs" || { echo "  $name: other messages"; differ=1; }
    rm -f "$work/many/$name.png"
  done < "$work/many/expected"
  check "--jobs $jobs: every job draws, sets and says what its own process does" "[ $differ -eq 0 ]"
done
check "every status word is right" "python3 -c '
import json, sys
words = {0: \"ok\", 1: \"error\"}
for line in open(sys.argv[1]):
    job = json.loads(line)
    assert job[\"status\"] == words[job[\"exit\"]], line
    assert isinstance(job[\"ms\"], float) and job[\"ms\"] >= 0, line
' $work/many/lines.1"

# Paths are relative to the manifest, TAB lines and JSON lines mix, and each job
# has its own time limit; the four status words.
mkdir "$work/many/sub"
cp "$work/ok.TAV" "$work/loop.TAV" "$work/err.TAV" "$work/many/sub/"
printf '# a comment, then a blank line\n\nok.TAV\tok.png\n{"listing": "loop.TAV", "output": "loop.svg", "max_seconds": 0.3}\nerr.TAV\nmissing.TAV\tmissing.png\n' \
  > "$work/many/sub/jobs.txt"
(cd / && "$tavrix" --batch "$work/many/sub/jobs.txt" > "$work/many/out" 2> "$work/err")
check "a manifest's paths are beside it" "[ $? -eq 1 ] && [ -s $work/many/sub/ok.png ]"
check "a job stopped by its time limit writes no picture" "[ ! -e $work/many/sub/loop.svg ]"
check "the four statuses" "[ \"\$(sed 's/.*\"status\": \"\([a-z]*\)\", \"exit\": \([0-9]\).*/\1 \2/' $work/many/out)\" = 'ok 0
timeout 3
error 1
unreadable 2' ]"
check "a job's messages name its listing beside the manifest" \
  "grep -qF '\"messages\": [\"$work/many/sub/err.TAV:5: M21: Division by zero\"]' $work/many/out"
printf 'ok.TAV\tok2.png\n' | (cd "$work/many/sub" && "$tavrix" --batch - > "$work/many/out")
check "--batch - reads the manifest from standard input" "[ $? -eq 0 ] && [ -s $work/many/sub/ok2.png ]"
printf 'ok.TAV\n' > "$work/many/sub/good.txt"
"$tavrix" --batch "$work/many/sub/good.txt" > /dev/null
check "--batch exits 0 when every job ended well" "[ $? -eq 0 ]"
printf '{"listing": "ok.TAV", "vars": false}\nok.TAV\n' > "$work/many/sub/vars.txt"
"$tavrix" --batch "$work/many/sub/vars.txt" --vars > "$work/many/out"
check "--vars is the jobs' default, which a job may turn off" \
  "[ \"\$(sed -n 's/.*\"messages\": \[\]//p' $work/many/out)\" = '}
, \"vars\": {\"x\": 2, \"k0\": 0.1, \"a\$\": \"hi\"}}' ]"
: > "$work/many/empty.txt"
"$tavrix" --batch "$work/many/empty.txt" > "$work/many/out"
check "an empty manifest has nothing to do" "[ $? -eq 0 ] && [ ! -s $work/many/out ]"

# A manifest with a line that is no job is refused as a whole with status 2,
# naming the line: no job runs.
while IFS='|' read -r line reason; do
  rm -f "$work/many/sub/ok3.png"
  printf 'ok.TAV\tok3.png\n%s\n' "$line" > "$work/many/sub/bad.txt"
  "$tavrix" --batch "$work/many/sub/bad.txt" > "$work/many/out" 2> "$work/err"
  check "manifest line '$line' is refused" "[ $? -eq 2 ] && [ ! -s $work/many/out ] && [ ! -e $work/many/sub/ok3.png ]"
  check "and named" "grep -qF -- '$work/many/sub/bad.txt:2: $reason' $work/err"
done <<'CASES'
{"listing": "ok.TAV", "vars": "yes"}|"vars" takes true or false
{"listing": "ok.TAV", "colour": 1}|unknown key "colour"
{"output": "a.png"}|no "listing"
{"listing": "ok.TAV", "max_seconds": -1}|"max_seconds" takes a positive number
{"listing": "ok.TAV"|"," or "}" expected
{"listing": "ok.TAV"} x|text after the object
ok.TAV	a.gif|the output a.gif does not end in .png, .bmp, .svg or .pdf
ok.TAV	a.png	b.png|more than LISTING<TAB>OUTPUT
-	a.png|a job reads and writes files, not standard input or output
CASES
"$tavrix" --batch "$work/many/nowhere.txt" > /dev/null 2> "$work/err"
check "an unreadable manifest exits 2" "[ $? -eq 2 ] && grep -q 'cannot read' $work/err"

# Shards: I/N takes every N-th job from the I-th; the shards of a count take
# every job once. The cluster's variables give the same shards.
: > "$work/many/ten.txt"
for i in 0 1 2 3 4 5 6 7 8 9; do
  printf '%s\n' "$header" "x = $i" > "$work/many/job$i.TAV"
  printf 'job%s.TAV\n' $i >> "$work/many/ten.txt"
done
listed() { sed 's/^{"listing": "job\([0-9]\).*/\1/' | tr -d '\n'; }
check "--shard 1/3 takes jobs 1, 4 and 7" "[ \"\$($tavrix --batch $work/many/ten.txt --shard 1/3 | listed)\" = 147 ]"
check "--shard 0/1 takes every job" "[ \"\$($tavrix --batch $work/many/ten.txt --shard 0/1 | listed)\" = 0123456789 ]"
all=""
for i in 0 1 2 3; do all+=$("$tavrix" --batch "$work/many/ten.txt" --shard $i/4 | listed); done
check "four shards take every job once" "[ \"\$(echo $all | fold -w1 | sort | tr -d '\n')\" = 0123456789 ]"
while IFS='|' read -r environment want; do
  # shellcheck disable=SC2086
  got=$(env -u SLURM_ARRAY_TASK_ID -u SLURM_ARRAY_TASK_COUNT -u SLURM_ARRAY_TASK_MIN \
    -u JOB_COMPLETION_INDEX -u JOB_COMPLETIONS $environment "$tavrix" --batch "$work/many/ten.txt" --shard env 2> /dev/null | listed)
  check "--shard env with $environment takes '$want'" "[ '$got' = '$want' ]"
done <<'CASES'
SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_COUNT=4|26
SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_COUNT=4 SLURM_ARRAY_TASK_MIN=1|159
JOB_COMPLETION_INDEX=0 JOB_COMPLETIONS=3|0369
SLURM_ARRAY_TASK_ID=1 SLURM_ARRAY_TASK_COUNT=2 JOB_COMPLETION_INDEX=0 JOB_COMPLETIONS=5|13579
CASES
for bad in "--shard 3/3" "--shard -1/3" "--shard 1/0" "--shard 2" "--shard env"; do
  # shellcheck disable=SC2086
  env -u SLURM_ARRAY_TASK_ID -u JOB_COMPLETION_INDEX "$tavrix" --batch "$work/many/ten.txt" $bad > "$work/many/out" 2> "$work/err"
  check "$bad refused" "[ $? -eq 2 ] && [ ! -s $work/many/out ] && [ -s $work/err ]"
done

# The recipes of "Thousands of plots", run as far as this machine allows: the
# Slurm array script for each task of an array, the Kubernetes Indexed Job's
# command for each index (its JOB_COMPLETIONS must be its completions), GNU
# parallel over one process per listing.
for task in 1 2 3; do
  SLURM_ARRAY_JOB_ID=77 SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_COUNT=3 \
    SLURM_CPUS_PER_TASK=2 TAVRIX="$tavrix" bash "$root/scripts/cluster/slurm-array.sh" \
    "$work/many/ten.txt" "$work/many/slurm"
done
check "the Slurm array's tasks take every job once" \
  "[ \"\$(cat $work/many/slurm/tavrix-77-*.jsonl | listed | fold -w1 | sort | tr -d '\n')\" = 0123456789 ]"
yaml="$root/scripts/cluster/indexed-job.yaml"
completions=$(sed -n 's/^  completions: \([0-9]*\)$/\1/p' "$yaml")
check "the Indexed Job tells its pods its completions" \
  "grep -A1 'name: JOB_COMPLETIONS' $yaml | grep -qx \"              value: \\\"$completions\\\"\""
check "the Indexed Job is indexed" "grep -qx '  completionMode: Indexed' $yaml"
mkdir "$work/plots" && cp "$work"/many/job*.TAV "$work/plots/" && cp "$work/many/ten.txt" "$work/plots/jobs.txt"
: > "$work/many/pods"
for ((index = 0; index < completions; ++index)); do
  env -u SLURM_ARRAY_TASK_ID JOB_COMPLETION_INDEX=$index JOB_COMPLETIONS=$completions python3 -c '
import json, re, subprocess, sys
command = json.loads(re.search(r"command: (\[.*\])", open(sys.argv[1]).read()).group(1))
command = [sys.argv[2]] + [a.replace("/plots", sys.argv[3]) for a in command[1:]]
sys.exit(subprocess.call(command))' "$yaml" "$tavrix" "$work/plots" \
    < /dev/null >> "$work/many/pods" 2> /dev/null
done
check "the Indexed Job's pods take every job once" \
  "[ \"\$(listed < $work/many/pods | fold -w1 | sort | tr -d '\n')\" = 0123456789 ]"
if command -v parallel > /dev/null; then
  (cd "$work/many" && parallel --will-cite -j 4 "$tavrix" --run {} -o {.}.png ::: job*.TAV)
  check "GNU parallel runs a process per listing" "[ $? -eq 0 ] && [ \$(ls $work/many/job*.png | wc -l) -eq 10 ]"
else
  echo "skipped: the GNU parallel recipe (no parallel)"
fi
(cd "$work/many" && printf '%s\n' job*.TAV | xargs -P 4 -I{} "$tavrix" --run {} -o {}.png)
check "xargs -P runs a process per listing" "[ $? -eq 0 ] && [ \$(ls $work/many/job*.TAV.png | wc -l) -eq 10 ]"

# --watch runs again when the listing or a data file it read changes, and
# writes the picture again.
mkdir "$work/watch"
printf '1 1\n2 4\n3 9\n' > "$work/watch/rows.DAT"
printf '%s\nbegin graph\n  data "rows.DAT"\n  d01 line\nend graph\n' "$header" > "$work/watch/w.TAV"
"$tavrix" --run "$work/watch/w.TAV" -o "$work/watch/w.png" --watch 2> "$work/watch/err" &
pid=$!
# Waits up to 10 s for the picture to differ from the file given (or to appear).
changed() {
  for _ in $(seq 100); do
    if [ -s "$work/watch/w.png" ] && ! cmp -s "$work/watch/w.png" "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
changed /dev/null
check "--watch draws at once" "[ -s $work/watch/w.png ]"
cp "$work/watch/w.png" "$work/watch/first.png"
sleep 0.3
printf '1 9\n2 4\n3 1\n' > "$work/watch/rows.DAT"
changed "$work/watch/first.png"
check "a changed data file draws again" "! cmp -s $work/watch/w.png $work/watch/first.png"
cp "$work/watch/w.png" "$work/watch/second.png"
sleep 0.3
printf '%s\nbox 3 3\n' "$header" > "$work/watch/w.TAV"
changed "$work/watch/second.png"
check "a changed listing draws again" "! cmp -s $work/watch/w.png $work/watch/second.png"
kill $pid
wait $pid 2> /dev/null
check "--watch says what it watches" "grep -q '^tavrix: ok - watching 2 files for changes' $work/watch/err"

# SIGTERM lets the job under way finish and write its line, starts no other,
# and ends with 143. The job under way takes a second or more (longer under the
# sanitizers) and ends by itself.
printf '%s\nfor k = 1 to 40000000\nnext\nbox 2 2\n' "$header" > "$work/many/long.TAV"
printf '{"listing": "long.TAV", "output": "long.png", "max_seconds": 120}\njob1.TAV\tjob1.png\n' \
  > "$work/many/term.txt"
rm -f "$work/many/job1.png"
"$tavrix" --batch "$work/many/term.txt" > "$work/many/out" 2> /dev/null &
pid=$!
sleep 0.5
kill -TERM $pid
wait $pid
check "SIGTERM exits 143" "[ $? -eq 143 ]"
check "after the line of the job under way, with its picture" \
  "[ \$(wc -l < $work/many/out) -eq 1 ] && grep -q '\"status\": \"ok\"' $work/many/out && [ -s $work/many/long.png ]"
check "and no other job starts" "[ ! -e $work/many/job1.png ]"
"$tavrix" --batch "$work/many/term.txt" --jobs 2 > "$work/many/out" 2> /dev/null &
pid=$!
sleep 0.5
kill -TERM $pid
wait $pid
check "SIGTERM with --jobs 2 exits 143 after the lines of both jobs begun" \
  "[ $? -eq 143 ] && [ \$(wc -l < $work/many/out) -eq 2 ]"

for f in "$root"/examples/*.TAV; do
  [ -e "$f" ] || continue
  "$tavrix" --run "$f" > /dev/null 2> "$work/err"
  check "example $(basename "$f") runs cleanly" "[ $? -eq 0 ] && [ ! -s $work/err ]"
done
exit $fail
