#!/usr/bin/env bash
# Draws every listing of the tests, the examples and the benchmarks with two builds
# of the batch runner and compares the pictures pixel for pixel: as drawn, smooth
# (--antialias), drawn again from the recording at twice the size (--scale 2), and
# the SVG written from the recording (byte for byte). Listings whose pictures differ
# between two runs of the same build (clock, random numbers) are named apart.
#   scripts/compare_pictures.sh OLD_TAVRIX NEW_TAVRIX [LISTING...]
# Exit status 1 when any picture differs.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_TAVRIX NEW_TAVRIX [LISTING...]" >&2; exit 2; }
old=$(realpath "$1"); new=$(realpath "$2"); shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then
  listings=("$@")
else
  mapfile -t listings < <(find "$root/tests/listings" "$root/examples" "$root/bench" -name '*.TAV' | sort)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
python=$("$root/scripts/pillow_python.sh")
[ -n "$python" ] || { echo "$0: needs a python3 with PIL (Pillow) to decode the pictures" >&2; exit 2; }

# Writes the picture of listing $2 drawn by build $1 as $3, with the options after.
# Fails when the build crashed or hung (a listing that ends with an error is fine).
draw() {
  local tavrix=$1 listing=$2 file=$3 status; shift 3
  { (cd "$(dirname "$listing")" && exec timeout 120 "$tavrix" --run "$listing" --answer abort \
      --max-seconds 60 "$@" -o "$file" >/dev/null 2>&1); } 2>/dev/null
  status=$?
  [ -f "$file" ] || : >"$file"
  [ "$status" -lt 124 ]
}

# Whether two picture files hold the same pixels (decoded, so that the encoder may
# differ between the builds).
same_pixels() {
  "$python" - "$1" "$2" <<'EOF'
import sys
from PIL import Image
def pixels(name):
    try:
        with Image.open(name) as im:
            return im.size, im.convert("RGB").tobytes()
    except Exception:
        return None, open(name, "rb").read()
sys.exit(0 if pixels(sys.argv[1]) == pixels(sys.argv[2]) else 1)
EOF
}

differ=0 varies=0 compared=0 crashed=0
for listing in "${listings[@]}"; do
  listing=$(realpath "$listing")
  for mode in plain antialias scale2 svg; do
    case $mode in
      plain) opts=(); ext=png ;;
      antialias) opts=(--antialias); ext=png ;;
      scale2) opts=(--scale 2); ext=png ;;
      svg) opts=(); ext=svg ;;
    esac
    a=$out/old.$ext b=$out/new.$ext c=$out/again.$ext
    rm -f "$a" "$b" "$c"
    oldDrew=yes
    draw "$old" "$listing" "$a" "${opts[@]}" || oldDrew=no
    draw "$new" "$listing" "$b" "${opts[@]}" || {
      echo "CRASHED OR HUNG (new build): ${listing#"$root"/} ($mode)"; differ=$((differ + 1)); continue; }
    if [ "$oldDrew" = no ]; then
      echo "the old build crashed or hung: ${listing#"$root"/} ($mode)"; crashed=$((crashed + 1)); continue
    fi
    compared=$((compared + 1))
    if [ "$ext" = svg ]; then cmp -s "$a" "$b"; else same_pixels "$a" "$b"; fi && continue
    draw "$old" "$listing" "$c" "${opts[@]}"
    if [ "$ext" = svg ]; then cmp -s "$a" "$c"; else same_pixels "$a" "$c"; fi || {
      echo "varies from run to run: ${listing#"$root"/} ($mode)"; varies=$((varies + 1)); continue; }
    echo "DIFFERS: ${listing#"$root"/} ($mode)"
    differ=$((differ + 1))
  done
done
echo "${#listings[@]} listings, $compared pictures compared: $differ differ, $varies vary from run to run," \
  "$crashed drawn only by the new build (the old one crashed or hung)"
[ "$differ" -eq 0 ]
