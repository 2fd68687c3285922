#!/usr/bin/env bash
# Prints the first python3 that can import PIL (Pillow), or nothing when none can:
# the one on the PATH may be a private one without it.
for p in python3 /usr/bin/python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import PIL' 2>/dev/null; then
    echo "$p"
    exit 0
  fi
done
