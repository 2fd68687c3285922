#!/usr/bin/env bash
# Applies one-line mutations to the fast paths and the statement table, one at
# a time, to a copy of the tree; rebuilds it (Release, tests on, -j4), runs the
# unit tests (the fast-against-plain comparison PlainRun among them) and a fast
# and a plain run of every benchmark listing, and prints which mutations
# survived. A surviving mutation is a fault no test would see.
#
#   scripts/mutate.sh [--list] [NAME...]
#
# NAME picks mutations by name (all by default); --list prints their names.
# The copy and its build live in $MUTATE_DIR (default /tmp/tavrix-mutate-$USER),
# kept between runs so that the next one builds only what a mutation touches.
# Exit status 1 when a mutation survived or no longer applies.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${MUTATE_DIR:-${TMPDIR:-/tmp}/tavrix-mutate-${USER:-$(id -un)}}
tree=$work/tree
build=$work/build
jobs=${JOBS:-4}

# Each mutation: a line with its name, a line with the file, a line "-" with
# the text replaced (it must stand exactly once in the file) and a line "+"
# with its replacement; blank lines between.
mutations() {
  cat <<'EOF'
until-reads-nothing
src/statements/Dispatcher.h
-    /* until c */ {UntilStatement, false, true, UntilStatement},
+    /* until c */ {UntilStatement, false, false, UntilStatement},

while-reads-nothing
src/statements/Dispatcher.h
-    /* while c */ {WhileStatement, true, true, WhileStatement},
+    /* while c */ {WhileStatement, true, false, WhileStatement},

if-reads-nothing
src/statements/Dispatcher.h
-    /* if c */ {IfStatement, true, true, IfStatement},
+    /* if c */ {IfStatement, true, false, IfStatement},

elseif-reads-nothing
src/statements/Dispatcher.h
-    /* elseif c */ {ElseIfStatement, true, true, ElseIfStatement},
+    /* elseif c */ {ElseIfStatement, true, false, ElseIfStatement},

for-reads-nothing
src/statements/Dispatcher.h
-    /* for v = a to b [step c] */ {ForStatement, false, true},
+    /* for v = a to b [step c] */ {ForStatement, false, false},

fix-reads-nothing
src/statements/Dispatcher.h
-    /* fix w d */ {FixStatement, false, true},
+    /* fix w d */ {FixStatement, false, false},

float-reads-nothing
src/statements/Dispatcher.h
-    /* float w */ {FloatStatement, false, true},
+    /* float w */ {FloatStatement, false, false},

sub-reads-nothing
src/statements/Dispatcher.h
-    /* sub "name" parameters */ {SubStatement, true, true},
+    /* sub "name" parameters */ {SubStatement, true, false},

endwhile-not-while-skipping
src/statements/Dispatcher.h
-    /* endwhile */ {EndWhileStatement, true, false},
+    /* endwhile */ {EndWhileStatement, false, false},

endsub-not-while-skipping
src/statements/Dispatcher.h
-    /* endsub */ {EndSubStatement, true, false},
+    /* endsub */ {EndSubStatement, false, false},

halt-while-skipping
src/statements/Dispatcher.h
-    /* halt (only on a line not skipped) */ {HaltStatement, false, false},
+    /* halt (only on a line not skipped) */ {HaltStatement, true, false},

skipping-test-flipped
src/statements/Dispatcher.h
-    if (row.statement && (row.runsWhileSkipping || !skippingBefore)) row.statement(s);
+    if (row.statement && (row.runsWhileSkipping || skippingBefore)) row.statement(s);

quiet-word-unasked
src/run/RunLoop.cpp
-    if (!row.readsItems && ComputesNothing(line)) {
+    if (ComputesNothing(line)) {

condition-while-skipping
src/run/RunLoop.cpp
-    if (row.runsWhileSkipping || !run.skipping) row.withCondition(s, c);
+    row.withCondition(s, c);

condition-kind-ignored
src/translate/TranslationCache.cpp
-            line.operandKind = moving[2].source == SlotSource::Expression ? ikNumExpr : kinds[2];
+            line.operandKind = ikNumExpr;

condition-message-ignored
src/translate/Replay.h
-    if (!line.hasOperand || !KeptNumber(s, line, line.operand, value)) return false;
+    if (!line.hasOperand || (KeptNumber(s, line, line.operand, value), false)) return false;

condition-with-an-expression-after-it
src/translate/TranslationCache.cpp
-        if (count >= 3 && expressions == own) {
+        if (count >= 3) {

condition-from-a-wrong-slot
src/translate/TranslationCache.cpp
-            line.operand = {moving[2].source, moving[2].index, values[2]};
+            line.operand = {moving[3].source, moving[3].index, values[3]};

quiet-call-while-skipping
src/run/RunLoop.cpp
-    if (run.skipping) return false;
+    if (false) return false;

quiet-call-argument-message-ignored
src/translate/Replay.h
-        if (!KeptNumber(s, line, a, args[n++])) return -1;
+        KeptNumber(s, line, a, args[n++]);

quiet-call-with-a-string
src/translate/TranslationCache.cpp
-            if (moving[k].source == SlotSource::Fixed && !IsNumericArgumentKind(kinds[k]))
+            if (moving[k].source == SlotSource::Fixed && false)

quiet-call-missing-argument-read
src/statements/Subroutines.h
-    int32_t Kind(int j) const { return j < count ? ikNumExpr : ikNone; }
+    int32_t Kind(int j) const { return j <= count ? ikNumExpr : ikNone; }

call-binds-any-kind-as-number
src/statements/Subroutines.cpp
-            if (IsNumericArgumentKind(kind)) {
+            if (kind != ikNone) {

replayed-call-record-wrong
src/translate/CachedLine.h
-        case SlotSource::Call: scratch.callSub = CalledSubroutine(s.control, line); break;
+        case SlotSource::Call: scratch.callSub = 0; break;

plain-call-record-not-reset
src/translate/Translator.cpp
-    run.line.callSub = -1; // a call made from these items looks its subroutine up
+    // (the record of the last call left as it was)

call-record-version-ignored
src/translate/CachedLine.h
-    if (line.callVersion != c.subsVersion || line.callSub < 0) {
+    if (line.callSub < 0) {

quiet-assignment-while-skipping
src/run/RunLoop.cpp
-    if (!run.skipping) NumericAssignment(s, AssignedName(line), value);
+    NumericAssignment(s, AssignedName(line), value);

quiet-assignment-message-ignored
src/run/RunLoop.cpp
-        if (!AssignmentIsAlone(run) || !QuietCompiledValue(s, AssignedValueCode(line), value))
+        QuietCompiledValue(s, AssignedValueCode(line), value);
+        if (!AssignmentIsAlone(run))

replay-line-flags-not-set
src/translate/CachedLine.h
-    SetFlagsAfter(run, line);
-    return line.count;
+    return line.count;

replay-steering-ignored
src/translate/Replay.h
-    return line->steering == run.SteeringWord() ? line : nullptr;
+    return line;

replay-clears-nothing
src/translate/CachedLine.h
-        for (size_t i = cells; i <= top; ++i) {
+        for (size_t i = cells; i < cells; ++i) {

replay-generation-ignored
src/translate/Replay.h
-    if (!cache || note.replayGeneration != cache->generation) return nullptr;
+    if (!cache || note.replayGeneration == 0) return nullptr;

kept-after-a-box
src/translate/TranslationCache.cpp
-    if (count < 0 || run.Failed() || run.boxesShown != boxes) return count;
+    if (count < 0 || run.Failed()) return count;

note-epoch-ignored
src/run/LineFetcher.h
-    return note.epoch == run.listingEpoch.Value() && note.endIndex == endIndex ? &note : nullptr;
+    return note.epoch != 0 && note.endIndex == endIndex ? &note : nullptr;
EOF
}

parse() { # prints "name<TAB>file<TAB>old<TAB>new" per mutation, with \n for line breaks
  mutations | python3 -c '
import sys
blocks = [b.strip("\n") for b in sys.stdin.read().split("\n\n")]
for b in blocks:
    if not b:
        continue
    lines = b.split("\n")
    name, path = lines[0], lines[1]
    old = "\n".join(l[1:] for l in lines[2:] if l.startswith("-"))
    new = "\n".join(l[1:] for l in lines[2:] if l.startswith("+"))
    print("\t".join([name, path, old.replace("\n", "\\n"), new.replace("\n", "\\n")]))
'
}

# Replaces $OLD by $NEW in the file named, where $OLD stands exactly once.
apply='
import os, sys
path = sys.argv[1]
old = os.environ["OLD"].replace("\\n", "\n")
new = os.environ["NEW"].replace("\\n", "\n")
text = open(path, encoding="latin-1").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="latin-1").write(text.replace(old, new))
'

# The whole of the work in one function, read before it runs: the script may be
# edited while it runs.
main() {
  if [ "${1:-}" = "--list" ]; then parse | cut -f1; exit 0; fi
  wanted=("$@")

  # The copy: the work tree's files as they stand (tracked ones), so that the
  # tree itself is never changed. A file is written only where it differs from
  # the copy's, and then with the time of writing, so that the build sees it.
  mkdir -p "$tree" "$build" "$work/stage"
  rm -rf "$work/stage" && mkdir -p "$work/stage"
  (cd "$root" && git ls-files -z | tar --null -T - -cf -) | (cd "$work/stage" && tar -xf -)
  (cd "$work/stage" && find . -type f -print0) | while IFS= read -r -d '' f; do
    if ! cmp -s "$work/stage/$f" "$tree/$f"; then
      mkdir -p "$(dirname "$tree/$f")"
      cp "$work/stage/$f" "$tree/$f"
    fi
  done
  export CCACHE_BASEDIR=$work QT_QPA_PLATFORM=offscreen
  cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVRIX_TESTS=ON -DTAVRIX_BENCH=OFF \
    -DTAVRIX_GUI=OFF >/dev/null || exit 2
  buildit() { cmake --build "$build" -j"$jobs" --target tavrix_tests tavrix >"$work/build.log" 2>&1; }
  echo "building the unmutated copy in $build" >&2
  buildit || { echo "the unmutated copy does not build: $work/build.log" >&2; exit 2; }

  # The tests a mutation must fail: the unit tests, then the benchmark listings
  # run fast and plain, compared by their values, listing and picture.
  check() {
    timeout 120 "$build/tests/tavrix_tests" --gtest_brief=1 >"$work/tests.log" 2>&1
    local status=$?
    if [ "$status" -ne 0 ]; then
      local first
      first=$(grep -m1 -o '^\[  FAILED  \] [A-Za-z0-9_./]*' "$work/tests.log" | cut -c14-)
      [ "$status" -eq 124 ] && first="stopped after two minutes"
      echo "unit tests${first:+ ($first)}"
      return 1
    fi
    local l name
    for l in "$tree"/bench/*.TAV; do
      name=$(basename "$l" .TAV)
      for mode in fast plain; do
        local extra=()
        [ "$mode" = plain ] && extra=(--plain)
        (cd "$(dirname "$l")" && timeout 300 "$build/src/tavrix" --run "$l" --answer abort \
          --max-seconds 20 --vars --listing-out "$work/$name.$mode.lst" -o "$work/$name.$mode.png" \
          "${extra[@]}" >"$work/$name.$mode.out" 2>&1)
      done
      if ! cmp -s "$work/$name.fast.out" "$work/$name.plain.out" ||
         ! cmp -s "$work/$name.fast.lst" "$work/$name.plain.lst" ||
         ! cmp -s "$work/$name.fast.png" "$work/$name.plain.png"; then
        echo "plain run of bench/$name"
        return 1
      fi
    done
    return 0
  }

  echo "checking the unmutated copy" >&2
  if why=$(check); then :; else echo "the unmutated copy fails: $why" >&2; exit 2; fi

  survived=0 stale=0 total=0
  while IFS=$'\t' read -r name file old new; do
    if [ ${#wanted[@]} -gt 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qx -- "$name"; then continue; fi
    total=$((total + 1))
    target=$tree/$file
    cp "$target" "$work/original"
    if ! OLD=$old NEW=$new python3 -c "$apply" "$target"
    then
      printf '%-40s %s\n' "$name" "STALE (its text does not stand once in $file)"
      stale=$((stale + 1))
      continue
    fi
    if ! buildit; then
      printf '%-40s %s\n' "$name" "STALE (does not build)"
      stale=$((stale + 1))
    elif why=$(check); then
      printf '%-40s %s\n' "$name" "SURVIVED"
      survived=$((survived + 1))
    else
      printf '%-40s %s\n' "$name" "killed by $why"
    fi
    cp "$work/original" "$target"
  done < <(parse)
  buildit || true # the copy's build as the tree stands, for the next run
  echo "$total mutations: $survived survived, $stale stale"
  [ "$survived" -eq 0 ] && [ "$stale" -eq 0 ]
}

main "$@"; exit $?
