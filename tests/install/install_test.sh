#!/usr/bin/env bash
# The program as a Debian user gets it: `cmake --install` into a DESTDIR and the
# package cpack makes, each run from a folder of its own; the desktop entry, the
# file type, the man page and the completion as the desktop and the shell read them.
set -u
build=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # description, condition
  if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi
}

dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1
check "cmake --install succeeds" "[ $? -eq 0 ]" || cat "$work/install.log"
usr=$dest/usr
for f in bin/tavrix libexec/tavrix/tavrix-windows share/doc/tavrix/README.md \
         share/doc/tavrix/examples/house.TAV share/doc/tavrix/examples/pendulum.DAT \
         share/doc/tavrix/help/TAVRIXComs.html share/doc/tavrix/help/TAVRIXErr.html \
         share/applications/tavrix.desktop share/mime/packages/tavrix.xml \
         share/icons/hicolor/scalable/apps/tavrix.svg share/man/man1/tavrix.1.gz \
         share/bash-completion/completions/tavrix; do
  check "installed $f" "[ -s '$usr/$f' ]"
done
check "the windows' program is not on the search path" "[ ! -e '$usr/bin/tavrix-windows' ]"

# The installed batch runner, from another folder, draws an example that reads a
# data file beside it, and draws it as the build tree's program does.
mkdir "$work/elsewhere"
run_example() { # tavrix, picture
  (cd "$work/elsewhere" && "$1" --run "$usr/share/doc/tavrix/examples/pendulum.TAV" -o "$2" 2> "$work/err")
}
run_example "$usr/bin/tavrix" installed.png
check "installed batch runner exits 0" "[ $? -eq 0 ] && [ ! -s $work/err ]"
run_example "$build/src/tavrix" built.png
check "installed and built programs draw the same picture" \
  "cmp -s $work/elsewhere/installed.png $work/elsewhere/built.png"

# The help documents are compiled into the batch runner: --help-on needs no
# window and no file beside it.
(cd "$work/elsewhere" && "$usr/bin/tavrix" --help-on M21 > "$work/out" 2> "$work/err")
check "--help-on a message code" \
  "[ $? -eq 0 ] && grep -qx '  Message: M21: Division by zero' $work/out && [ ! -s $work/err ]"
(cd "$work/elsewhere" && "$usr/bin/tavrix" --help-on circle > "$work/out")
# (the README shows this very output)
check "--help-on a statement" "[ \"\$(cat $work/out)\" = \$'circle r\n  Meaning: circle of radius r\n  Example: circle 1.5\n  (Commands, Shapes and curves)' ]"
"$usr/bin/tavrix" --help-on nosuchword > "$work/out" 2> "$work/err"
check "--help-on an unknown word exits 1" \
  "[ $? -eq 1 ] && [ ! -s $work/out ] && grep -qx 'tavrix: no help on nosuchword' $work/err"
"$usr/bin/tavrix" --help-on > /dev/null 2>&1
check "--help-on without a word exits 2" "[ $? -eq 2 ]"

# Anything but a batch run goes to the installed windows' program: given an
# option it does not know, it (not tavrix) answers with the usage.
# (on the offscreen platform a program that took it for a listing would open its
# windows and wait: the time limit turns that into a failure)
timeout 20 "$usr/bin/tavrix" --screenshot > /dev/null 2> "$work/err"
check "installed tavrix starts the installed windows' program" \
  "[ $? -eq 2 ] && grep -q '^usage: tavrix' $work/err && ! grep -q 'cannot start' $work/err"
mv "$usr/libexec/tavrix/tavrix-windows" "$work/moved"
PATH="$work:$PATH" timeout 20 "$usr/bin/tavrix" --screenshot > /dev/null 2> "$work/err"
check "the windows' program is looked for in the program folder only" \
  "grep -q \"cannot start $usr/libexec/tavrix/tavrix-windows\" $work/err"
mv "$work/moved" "$usr/libexec/tavrix/tavrix-windows"

# The desktop entry hands over every file chosen (%F): each listing opens in
# windows of its own, one program each (on the offscreen platform here).
header=$'! test\n size 15 12\n windoworigin 0 0\n pixelspercm 50'
for n in one two three; do printf '%s\nbox 1 1\n' "$header" > "$work/$n.TAV"; done
(cd "$work" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
   exec "$usr/bin/tavrix" one.TAV two.TAV three.TAV > /dev/null 2>&1) &
first=$!
windows_for() { ps -eo pid=,args= | awk -v p="$usr/libexec/tavrix/tavrix-windows $1" '$0 ~ p"$" {print $1}'; }
for _ in $(seq 50); do [ -n "$(windows_for two.TAV)" ] && [ -n "$(windows_for three.TAV)" ] && break; sleep 0.2; done
check "several listings open in windows of their own" \
  "[ -n \"\$(windows_for two.TAV)\" ] && [ -n \"\$(windows_for three.TAV)\" ] && kill -0 $first"
for pid in $first $(windows_for two.TAV) $(windows_for three.TAV); do kill "$pid" 2> /dev/null; done
wait "$first" 2> /dev/null

desktop=$usr/share/applications/tavrix.desktop
check "desktop entry is valid" "desktop-file-validate '$desktop'"
check "desktop entry opens files" "grep -qx 'Exec=tavrix %F' '$desktop'"
check "desktop entry names the listing type" "grep -qx 'MimeType=text/x-tavrix;' '$desktop'"
check "desktop entry names the icon" "grep -qx 'Icon=tavrix' '$desktop'"

mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/tavrix.xml" "$work/mime/packages/"
update-mime-database "$work/mime" > /dev/null 2>&1
check "*.TAV is a listing" "grep -q '^[0-9]*:text/x-tavrix:\*\.TAV' '$work/mime/globs2'"
check "*.tav is a listing" "grep -q '^[0-9]*:text/x-tavrix:\*\.tav' '$work/mime/globs2'"
check "a listing is plain text" "grep -qx 'text/x-tavrix text/plain' '$work/mime/subclasses'"

man=$usr/share/man/man1/tavrix.1.gz
check "man page has no roff warnings" "[ -z \"\$(zcat '$man' | groff -man -ww -z 2>&1)\" ]"
MANWIDTH=100 man -l "$man" 2> /dev/null | col -b > "$work/man.txt"
for section in NAME SYNOPSIS OPTIONS 'EXIT STATUS' ENVIRONMENT FILES; do
  check "man page section $section" "grep -qx '$section' '$work/man.txt'"
done
# Every option of the usage and of the completion is in the man page.
options=$( (grep -o -- '--[a-z][a-z-]*' "$root/src/app/Usage.h";
            grep -o -- '--[a-z][a-z-]*' "$usr/share/bash-completion/completions/tavrix") | sort -u)
for o in $options; do
  check "man page explains $o" "grep -q -- '$o\b' '$work/man.txt'"
done

# The completion: options, their values, and listings for --run.
mkdir "$work/listings" && touch "$work/listings/a.TAV" "$work/listings/b.tav" "$work/listings/c.txt"
complete_words() { # words...; prints the completions, sorted, on one line
  bash -c 'shopt -s extglob; complete() { :; }; source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
           _tavrix; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
       "$usr/share/bash-completion/completions/tavrix" "$@"
}
check "completes an option" "[ \"\$(complete_words tavrix --for)\" = '--format ' ]"
check "completes a picture format" "[ \"\$(complete_words tavrix --format '')\" = 'bmp pdf png svg ' ]"
check "completes listings for --run" \
  "[ \"\$(cd $work/listings && complete_words tavrix --run '')\" = '- a.TAV b.tav ' ]"

# The Debian package: its files, its dependencies, and the program unpacked from it.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=none > "$work/cpack.log" 2>&1
deb=$(ls "$work"/pkg/tavrix_*.deb 2> /dev/null | head -1)
check "cpack -G DEB makes a package" "[ -n '$deb' ]" || cat "$work/cpack.log"
if [ -n "$deb" ]; then
  dpkg-deb -I "$deb" > "$work/info"
  dpkg-deb -c "$deb" > "$work/contents"
  check "package is tavrix" "grep -q '^ Package: tavrix$' $work/info"
  for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpng16-16 qt6-qpa-plugins; do
    check "package depends on $dep" "grep '^ Depends:' $work/info | grep -q '$dep'"
  done
  for f in ./usr/bin/tavrix ./usr/libexec/tavrix/tavrix-windows ./usr/share/man/man1/tavrix.1.gz \
           ./usr/share/applications/tavrix.desktop ./usr/share/doc/tavrix/examples/house.TAV; do
    check "package holds $f" "grep -q ' $f\$' $work/contents"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  run_example "$work/unpacked/usr/bin/tavrix" unpacked.png
  check "unpacked batch runner draws the example" \
    "[ $? -eq 0 ] && cmp -s $work/elsewhere/unpacked.png $work/elsewhere/built.png"
fi
exit $fail
