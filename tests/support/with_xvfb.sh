#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (a free display chosen by the server),
# with SDL's X11 driver and no window manager, and stops the server afterwards.
# usage: with_xvfb.sh COMMAND [ARGS...]
# Exit codes: the command's, or 77 (skipped) when Xvfb is not installed.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed (apt-get install xvfb)"
  exit 77
fi
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")"
  exit 1
fi
DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
