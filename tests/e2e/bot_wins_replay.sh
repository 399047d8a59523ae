#!/usr/bin/env bash
# The autoplay bot keeps its wins as recordings; each replays in the real game
# (fenmarrow --script, a fresh store in memory) to the score the bot made.
# usage: bot_wins_replay.sh AUTOPLAY FENMARROW LEVELS
set -u
autoplay=$1 game=$2 levels=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$autoplay" --levels "$levels" --seed 1 --record-wins "$work" >"$work/plays.txt" || fail "autoplay failed"
checked=0
while read -r _ level _ seed outcome _ score _; do
  [ "$outcome" = won ] || continue
  recording=$work/level-$level-seed-$seed.txt
  [ -f "$recording" ] || fail "no recording of the win of level $level"
  { cat "$recording"; echo "dump $work/replay-$level.json"; } >"$work/replay-$level.txt"
  "$game" --script "$work/replay-$level.txt" 2>/dev/null || fail "the replay of level $level failed"
  tr -d ' \n' <"$work/replay-$level.json" | grep -q "\"result\":{\"won\":true,[^}]*\"score\":$score," ||
    fail "level $level replayed to another end than the bot's win with $score: $(grep -A9 '"result"' "$work/replay-$level.json")"
  checked=$((checked + 1))
done < <(grep '^level ' "$work/plays.txt")
[ "$checked" -gt 0 ] || fail "the bot won nothing: $(cat "$work/plays.txt")"

# Played as a session of its own (not a replay), the first win sets the level's best score:
# the game keeps the run in the data folder, the result board offers to watch it, and the
# kept run replays to the same result.
first=$(ls "$work"/level-*-seed-1.txt | head -1)
level=$(basename "$first" | cut -d- -f2)
{ tail -n +2 "$first"; echo "dump $work/session.json"; } >"$work/session.txt"
"$game" --script "$work/session.txt" --data-dir "$work/data" 2>/dev/null || fail "the session failed"
kept=$work/data/best-run-level-$level.txt
[ -f "$kept" ] || fail "no best run kept for level $level"
tr -d ' \n' <"$work/session.json" | grep -q '"watchOffered":true' || fail "the result board offers no watching"
# It ends as the result board is made; a few seconds more show the board.
{ cat "$kept"; echo "step 300"; echo "dump $work/watched.json"; } >"$work/watch.txt"
"$game" --script "$work/watch.txt" 2>/dev/null || fail "the kept run does not play"
grep -A9 '"result"' "$work/session.json" | grep -v watchOffered >"$work/session-result.txt"
grep -A9 '"result"' "$work/watched.json" | grep -v watchOffered >"$work/watched-result.txt"
diff "$work/session-result.txt" "$work/watched-result.txt" >/dev/null || fail "the kept run ends otherwise"
echo "passed: $checked won plays replayed to the bot's scores; the best run of level $level was kept and replays"
