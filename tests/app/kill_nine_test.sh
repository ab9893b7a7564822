#!/usr/bin/env bash
# SIGKILL through the game, 100 times: a script kills deer (each kill pays 10
# coins and saves the balance at once) and confirms each saved balance with an
# `expect`, whose "ok" line is printed only after the write. The game is
# killed at a random moment; the balance last confirmed must be in the file
# when the game opens it again. The file is kept from round to round, so the
# rounds also cross compactions.
#   kill_nine_test.sh DEERHUNT WORK_DIR [ROUNDS]
set -euo pipefail
game=$1
work=$2
rounds=${3:-100}
rm -rf "$work"
mkdir -p "$work"
prefs="$work/prefs.journal"
script="$work/pay_coins.scn"

# Every round starts from 0 coins so the confirmed balances are known in advance.
{
  echo "prefs clear"
  coins=0
  line=2
  for load in $(seq 1 40); do
    echo "load 1 mission 6"
    echo "frames 1"
    line=$((line + 2))
    for stag in $(seq 1 12); do
      coins=$((coins + 10))
      echo "call \"STAG $stag\":CharacterDamage.ApplyDamage 1000"
      echo "expect pref int PlayerCoins == $coins"
      echo "frames 1"
      line=$((line + 3))
    done
  done
} >"$script"

RANDOM=2026
lost=0
for round in $(seq 1 "$rounds"); do
  out="$work/round.out"
  "$game" --headless --prefs "$prefs" --script "$script" >"$out" 2>/dev/null &
  pid=$!
  # 0 to 0.6 s: from before the first write to deep into the script.
  sleep "0.$(printf '%03d' $((RANDOM % 600)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The last balance the game confirmed before it died.
  confirmed=$(grep -c '^ok ' "$out" || true)
  expected=$((confirmed * 10))
  check="$work/check.scn"
  echo "expect pref int PlayerCoins >= $expected" >"$check"
  if ! "$game" --headless --prefs "$prefs" --script "$check" >"$work/check.out" 2>&1; then
    echo "round $round: $confirmed writes confirmed before the kill, but the file holds less:"
    cat "$work/check.out"
    lost=$((lost + 1))
  fi
done
echo "$rounds kills, $lost rounds lost a confirmed write"
[ "$lost" -eq 0 ]
