#!/usr/bin/env bash
# Plays the real fenmarrow in a window on a virtual X server: title -> theme 1 -> level 1,
# a few shots, the pause dialog opened and closed with Escape, screenshots of the window; then
# the window's class and F11 in and out of fullscreen with no window manager.
# usage: window_play_through.sh FENMARROW RESOURCE_ROOT OUTPUT_DIR
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u
game=$1 resources=$2 out=$3

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (apt-get install xvfb xdotool imagemagick)"
    exit 77
  fi
done

mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid="" game_pid=""
source "$(dirname "${BASH_SOURCE[0]}")/stop_process.sh"
cleanup() {
  stop "$game_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY

SDL_VIDEODRIVER=x11 "$game" --window 1280x720 --mute --seed 5 --resources "$resources" \
  --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name fenmarrow 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no fenmarrow window appeared"

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"; }
# Design coordinates (origin bottom left) to the window's pixels (origin top left): the
# 1280 x 720 window shows the design area one to one.
click() { xdotool mousemove --window "$window" "$1" $((720 - $2)) click 1; alive; }
key() { xdotool mousemove --window "$window" 640 360 key Escape; alive; }
# The sum of the red, green and blue of one window pixel of a screenshot.
brightness() { convert "$1" -format "%[fx:int(255*(p{$2,$3}.r+p{$2,$3}.g+p{$2,$3}.b))]" info:; }
# Bounded: import can hang when the window is gone under it.
shot() { timeout 10 import -window "$window" "$1" || fail "import could not take $1"; }

sleep 2.6            # logo, one second, then the fade to the title
click 1022 315       # play
sleep 1.0
click 648 360        # the first theme card
sleep 1.5
click 190 440        # level 1
sleep 4.0            # the fade in, the path hint and the roll-in
for point in "400 600" "900 620" "1100 300" "640 650"; do
  click $point       # aim and fire
  sleep 0.4
done
shot "$out/level.png"

key                  # Escape: the pause dialog
sleep 1.3
shot "$out/paused.png"
key                  # Escape again: back to the level
sleep 0.5
shot "$out/resumed.png"
alive

# Paused, the corner of the level is under the dialog's dark shade; afterwards it is not.
paused=$(brightness "$out/paused.png" 60 60)
resumed=$(brightness "$out/resumed.png" 60 60)
echo "corner brightness: level $(brightness "$out/level.png" 60 60), paused $paused, resumed $resumed"
[ "$paused" -lt 150 ] || fail "the pause dialog's shade is not over the level ($paused)"
[ "$resumed" -gt $((paused * 2)) ] || fail "the shade stayed after the second Escape ($resumed)"
# The dialog's green resume button sits above the middle of the window.
green=$(convert "$out/paused.png" -format "%[fx:int(255*(p{640,253}.g-p{640,253}.r))]" info:)
[ "$green" -gt 40 ] || fail "no resume button in the pause dialog ($green)"

# The desktop entry finds its window by the window's class.
entry=$(dirname "$0")/../../host/desktop/packaging/org.fenmarrow.Fenmarrow.desktop
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
xdotool search --classname "^$class\$" | grep -qx "$window" || fail "the window's class is not $class"

# F11 with no window manager (none runs here): the window covers the screen and the game is
# drawn at that size at once; F11 again gives the window back.
xdotool key --window "$window" F11
sleep 0.5
alive
size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$size" = 1600x900 ] || fail "F11 left the window at $size, not the screen's 1600x900"
shot "$out/fullscreen.png"
corner=$(brightness "$out/fullscreen.png" 1560 860)
[ "$corner" -gt 30 ] || fail "after F11 the new part of the window stays black ($corner)"
xdotool key --window "$window" F11
sleep 0.5
size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$size" = 1280x720 ] || fail "F11 again left the window at $size, not 1280x720"
alive
echo "passed: screenshots in $out"
