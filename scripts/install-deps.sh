#!/usr/bin/env bash
# Installs, from Debian's packages, whatever building, running and testing TAVRIX
# need and this machine lacks. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev   # Qt 6 Core, Gui, Widgets, PrintSupport, Test
  qt6-svg-dev                              # Qt SVG: pictures written as SVG
  libpng-dev                               # pictures written as PNG
  libgtest-dev libgmock-dev                # the tests
  poppler-utils                            # pdftotext: the tests read the text of PDF pictures
  fonts-liberation2                        # stand-ins for Times New Roman, Arial, Courier New
  fontconfig
  xvfb xauth                               # the window tests on a virtual display
  dpkg-dev                                 # cpack -G DEB: dpkg-shlibdeps finds the package's dependencies
  desktop-file-utils shared-mime-info      # the install test checks the desktop entry and the file type
  groff-base man-db bsdextrautils          # ... the man page (groff, man, col)
  openbox xdotool x11-utils                # ... under a real window manager, driven by real keys
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
