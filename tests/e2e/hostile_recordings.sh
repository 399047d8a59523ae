#!/usr/bin/env bash
# Plays the hostile recordings of the recording fuzz corpus in the real game: a replay (in a
# window on a virtual X server) writes no file it names and leaves the data folder as it was;
# step counts past the bound are refused with their line; a FIFO as a target never blocks; a
# far watch frame still lets Escape or the window's close end the viewer. `--script`, a
# tester's own file, keeps its dump and screenshot lines.
# usage: hostile_recordings.sh FENMARROW CORPUS_DIR
# Exit codes: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or python3 is missing).
set -u
game=$1 corpus=$2
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
xvfb_pid="" viewer_pid=""
source "$(dirname "${BASH_SOURCE[0]}")/stop_process.sh"
cleanup() { stop "$viewer_pid"; stop "$xvfb_pid"; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
# The window's libraries keep allocations to the end under the sanitizers (see record_replay.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cd "$work" || fail "no work folder"

# A recording that names the store, a picture and a best run: the replay plays and writes none.
mkdir data
printf 'the player'"'"'s store' >data/progress.sqlite
cp data/progress.sqlite store-before
timeout 60 "$game" --replay "$corpus/writes-files.txt" --data-dir data --mute 2>replay.log ||
  fail "the replay did not play: $(cat replay.log)"
cmp -s data/progress.sqlite store-before || fail "the replay changed the store"
[ "$(ls data)" = "progress.sqlite" ] || fail "the replay wrote into the data folder: $(ls data)"
grep -q "its 3 dump and screenshot lines are skipped" replay.log || fail "no line about the skip: $(cat replay.log)"
# The same lines in a tester's own script are carried out.
mkdir tester && (cd tester && mkdir data && timeout 60 "$game" --script "$corpus/writes-files.txt" 2>/dev/null) ||
  fail "the script did not run"
[ -s tester/data/shot.png ] && [ -s tester/data/progress.sqlite ] || fail "the script wrote no dump or picture"

# Steps past the bound: refused before anything runs, with the line that crosses it.
for mode in --script --replay; do
  timeout 20 "$game" "$mode" "$corpus/step-overflow.txt" --mute 2>overflow.log
  code=$?
  [ $code -eq 2 ] && grep -q "line 3: the script runs past 10000000 steps" overflow.log ||
    fail "$mode played an overflowing recording ($code): $(cat overflow.log)"
done

# A FIFO as the target: the script fails at once at that line; the replay skips the line.
mkfifo target.fifo
timeout 20 "$game" --script "$corpus/fifo-target.txt" 2>fifo.log
code=$?
[ $code -eq 1 ] && grep -q "line 3: cannot write the dump target.fifo (not a regular file)" fifo.log ||
  fail "the script with a FIFO target ended with $code: $(cat fifo.log)"
timeout 60 "$game" --replay "$corpus/fifo-target.txt" --mute 2>fifo.log || fail "the replay blocked or failed: $(cat fifo.log)"

# The window manager's close: WM_DELETE_WINDOW sent to WINDOW, as a title bar's close button does.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):  # XClientMessageEvent, padded to the size of an XEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = ClientMessage(type=33, window=window, format=32, message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0))
event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
EOF
}

# A far watch frame: the viewer skips toward it, and Escape or the window's close still ends it.
for ending in escape close; do
  "$game" --replay "$corpus/far-watch.txt" --mute 2>watch.log &
  viewer_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name fenmarrow 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no viewer window appeared"
  sleep 1
  if [ $ending = escape ]; then
    xdotool key --window "$window" Escape
  else
    close_window "$window" || fail "could not ask the window to close"
  fi
  # The skip to the far step would take minutes; 20 s leaves a sanitizer build on a busy
  # machine time for its own exit (its leak check alone can take seconds).
  for _ in $(seq 200); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$viewer_pid" 2>/dev/null && fail "the viewer did not answer its $ending within 20 s"
  wait "$viewer_pid" || fail "the viewer ended with an error: $(cat watch.log)"
  viewer_pid=""
done
echo "passed: the hostile recordings play inert, are refused, or end on Escape and on the window's close"
