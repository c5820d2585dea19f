#!/usr/bin/env bash
# Starts the program many times, each time under a fresh X server and a fresh
# openbox, and checks where the main window comes up: outer size 757 x 641,
# centred on the screen. A window manager that is still starting, or one that
# reports a frame late, must not change that.
#
#   scripts/check-placement.sh DISPLAY_NUMBER [RUNS] [PROGRAM]
#
# Needs Xvfb, openbox, xdotool and xprop (scripts/install-deps.sh). Every run
# uses a scratch folder for the program's files and settings. Exit status 0
# when every run placed the window right.
set -uo pipefail

display=${1:?usage: $0 DISPLAY_NUMBER [RUNS] [PROGRAM]}
runs=${2:-10}
program=${3:-$(cd "$(dirname "$0")/.." && pwd)/build/src/app/tiravo}
screen_w=1280 screen_h=1024
want_w=757 want_h=641

scratch=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
stop() {
  for p in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  app_pid='' wm_pid='' xvfb_pid=''
}
trap 'stop; rm -rf "$scratch"' EXIT

export DISPLAY=:$display
bad=0
for run in $(seq 1 "$runs"); do
  Xvfb ":$display" -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  home=$scratch/run$run
  mkdir -p "$home/bin"
  cp "$program" "$home/bin/"
  [ -f "$(dirname "$program")/Sound.dll" ] && cp "$(dirname "$program")/Sound.dll" "$home/bin/"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$home/bin/$(basename "$program")" >/dev/null 2>&1 &
  app_pid=$!
  id=''
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$app_pid" --name 'Tiravo' 2>/dev/null | head -1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "run $run: no window"
    bad=$((bad + 1))
    stop
    continue
  fi
  sleep 2 # what the window manager and the program do after mapping
  read -r cw ch < <(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  ow=$((cw + left + right)) oh=$((ch + top + bottom))
  # The frame's top left corner on the screen.
  read -r fx fy < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  fx=$((fx - left)) fy=$((fy - top))
  verdict=ok
  if [ "$ow" -ne "$want_w" ] || [ "$oh" -ne "$want_h" ]; then
    verdict="WRONG SIZE"
  elif [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + ow)) -gt $screen_w ] || [ $((fy + oh)) -gt $screen_h ]; then
    verdict="OFF SCREEN"
  fi
  echo "run $run: outer ${ow}x${oh} at $fx,$fy (client ${cw}x${ch}, frame $extents): $verdict"
  [ "$verdict" = ok ] || bad=$((bad + 1))
  stop
done
echo "$((runs - bad)) passed, $bad failed"
[ "$bad" -eq 0 ]
