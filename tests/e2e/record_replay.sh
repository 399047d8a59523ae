#!/usr/bin/env bash
# Records a scripted headless session (shots, a power-up, the pause dialog, a replay of the
# level, a focus loss) with --record, plays the recording back in a fresh data folder and
# checks that both runs end in the same state, frame for frame; then that the recording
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
echo "passed: the recording replays to the same state ($(wc -l <"$work/rec.txt") lines)"
