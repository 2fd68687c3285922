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
for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAILED: $tool is missing (scripts/install-deps.sh installs it)"
    exit 1
  fi
done
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The X server takes a display number no other one uses and tells it back.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -auth "$work/auth" 3> "$work/display" \
  > "$work/xvfb.log" 2>&1 &
pids+=($!)
number=$(timeout 20 head -n1 "$work/display")
if [ -z "$number" ]; then
  echo "FAILED: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$number"
# openbox with its defaults, kept from the user's own configuration; on a busy
# machine it may need a second start. It is up once it has claimed the root window.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
for attempt in 1 2; do
  XDG_CONFIG_HOME=$work openbox --sm-disable >> "$work/openbox.log" 2>&1 &
  wm=$!
  pids+=($wm)
  for _ in $(seq 150); do
    wm_up && break
    kill -0 "$wm" 2> /dev/null || break
    sleep 0.1
  done
  wm_up && break
  kill "$wm" 2> /dev/null
done
if ! wm_up; then
  echo "FAILED: openbox did not start"
  cat "$work/openbox.log"
  exit 1
fi
# Qt keeps the file dialogs' sizes and columns in the user's settings: the tests start
# from none.
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb timeout 200 "$binary" "$@"
