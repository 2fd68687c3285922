#!/usr/bin/env bash
# Runs a windows test binary on a virtual X display with a real window manager
# (openbox), where focus, activation, frames and placement are the window
# manager's, as on a user's desktop. The test drives the windows with real key
# presses and clicks (xdotool).
#
#   window_manager_test.sh TEST_BINARY WIDTHxHEIGHT [ARGS...]
set -u
binary=$1
screen=$2
shift 2
for tool in xvfb-run openbox xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAILED: $tool is missing (scripts/install-deps.sh installs it)"
    exit 1
  fi
done
if [ "${1:-}" != "--on-display" ]; then
  # xvfb-run -a takes a display number no other X server uses.
  exec timeout 300 xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" bash "$0" "$binary" "$screen" --on-display "$@"
fi
shift
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# openbox with its defaults, kept from the user's own configuration.
XDG_CONFIG_HOME=$config openbox --sm-disable > "$config/openbox.log" 2>&1 &
wm=$!
# The window manager is up once it has claimed the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; then
  echo "FAILED: openbox did not start"
  cat "$config/openbox.log"
  kill "$wm" 2> /dev/null
  exit 1
fi
QT_QPA_PLATFORM=xcb "$binary" "$@"
status=$?
kill "$wm" 2> /dev/null
wait "$wm" 2> /dev/null
exit $status
