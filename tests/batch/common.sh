# What the batch runner's test scripts share: a work folder removed at the end,
# check (a description and a condition; a failed one is named and makes the
# script fail), the editor's header and the size of a PNG file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # description, condition
  if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi
}
header=$'! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50'
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
