#!/usr/bin/env bash
# Records a scripted headless session (shots, a power-up, the pause dialog, a replay of the
# level, a focus loss) with --record, plays the recording back in a fresh data folder (as a
# script, by --replay headless and in a window) and checks that every run ends in the same
# state, frame for frame; then that the recording
# refuses to be changed after its first step, and that another version's recording still plays.
# usage: record_replay.sh FENMARROW SESSION_SCRIPT
set -u
game=$1 session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

{ cat "$session"; echo "dump $work/recorded.json"; } >"$work/session.txt"
"$game" --script "$work/session.txt" --record "$work/rec.txt" --data-dir "$work/first" --seed 11 ||
  fail "the recorded session failed"
head -1 "$work/rec.txt" | grep -q '^# fenmarrow .* recording$' || fail "no version line: $(head -1 "$work/rec.txt")"
grep -q '^seed 11$' "$work/rec.txt" || fail "no seed line"

{ cat "$work/rec.txt"; echo "dump $work/replayed.json"; } >"$work/replay.txt"
"$game" --script "$work/replay.txt" --data-dir "$work/second" || fail "the replay failed"
diff -u "$work/recorded.json" "$work/replayed.json" >"$work/diff.txt" ||
  fail "the replay ended elsewhere: $(head -40 "$work/diff.txt")"
grep -q '"score"' "$work/replayed.json" || fail "the dump shows no level"

# A replay never writes progress, gold or stock: nothing reaches the second data folder.
[ ! -e "$work/second/progress.sqlite" ] || fail "the replay wrote a save file"
# Launch settings after the first step are refused with the line number.
{ echo "step 1"; echo "seed 3"; } >"$work/late.txt"
"$game" --script "$work/late.txt" --data-dir "$work/late" 2>"$work/late.log"
[ $? -eq 2 ] && grep -q "line 2" "$work/late.log" || fail "a late seed was not refused: $(cat "$work/late.log")"
# Another version's recording says so in one line and still plays.
sed '1s/.*/# fenmarrow 0.0.1 recording/' "$work/rec.txt" >"$work/old.txt"
"$game" --script "$work/old.txt" --data-dir "$work/old" 2>"$work/old.log" || fail "an older recording did not play"
grep -q "recorded by fenmarrow 0.0.1" "$work/old.log" || fail "no line about the version: $(cat "$work/old.log")"

# Played by --replay without a window, it runs to its end in the same state.
"$game" --headless --replay "$work/rec.txt" --dump "$work/headless.json" --data-dir "$work/headless" \
  2>"$work/headless.log" ||
  fail "the headless replay failed ($?): $(cat "$work/headless.log")"
diff -u "$work/recorded.json" "$work/headless.json" >"$work/diff.txt" ||
  fail "the headless replay ended elsewhere: $(head -40 "$work/diff.txt")"

# In a window at normal speed (a virtual X server), the replay ends in the same state too.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { kill $xvfb; fail "Xvfb did not start"; }
# Built with the sanitizers, the window's X, GL and D-Bus libraries (some loaded and unloaded at
# run time, so no suppression can name them) keep allocations to the end: leaks are checked by
# the headless runs above, not this one.
DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 90 "$game" --replay "$work/rec.txt" --dump "$work/windowed.json" --mute 2>"$work/window.log"
code=$?
kill $xvfb 2>/dev/null
[ $code -eq 0 ] || fail "the windowed replay failed ($code): $(cat "$work/window.log")"
diff -u "$work/recorded.json" "$work/windowed.json" >"$work/diff.txt" ||
  fail "the windowed replay ended elsewhere: $(head -40 "$work/diff.txt")"
echo "passed: the recording replays to the same state headless and in a window ($(wc -l <"$work/rec.txt") lines)"
