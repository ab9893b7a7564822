#!/bin/sh
# kill_round.sh DEERHUNT DIR MARK: plays round.scn with its own preference
# file up to the check after "# mark: MARK", kills the game with SIGKILL
# right after that check has passed, and runs saved_MARK.scn against what
# the file kept.
set -u
game=$1 dir=$2 mark=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefs=$work/prefs
# The check is the first expect after the mark.
line=$(awk -v m="# mark: $mark" '$0 == m { found = 1; next } found && /^expect/ { print NR; exit }' "$dir/round.scn")
[ -n "$line" ] || { echo "no mark '$mark' in round.scn"; exit 2; }
# The round up to that check, then a long wait in which the kill lands.
head -n "$line" "$dir/round.scn" > "$work/round.scn"
echo "wait 600" >> "$work/round.scn"
: > "$work/out"
"$game" --headless --prefs "$prefs" --script "$work/round.scn" > "$work/out" 2>&1 &
pid=$!
waited=0
until grep -q "round.scn:$line\$" "$work/out"; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "the round ended before line $line:"; cat "$work/out"; exit 1; fi
    if grep -q "FAIL" "$work/out"; then kill -9 "$pid"; cat "$work/out"; exit 1; fi
    waited=$((waited + 1))
    [ "$waited" -lt 1200 ] || { kill -9 "$pid"; echo "timed out"; cat "$work/out"; exit 1; }
    sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
echo "killed after round.scn:$line"
"$game" --headless --prefs "$prefs" --script "$dir/saved_$mark.scn"
