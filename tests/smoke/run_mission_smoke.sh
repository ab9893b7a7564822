#!/usr/bin/env bash
# The missions' start views under a virtual X display: one mission of each
# setting, in play (--play), 30 frames, a screenshot each; the game's log says
# where a deer stands in the picture, and the checker looks at them all.
# Skipped (77) only when xvfb-run is missing.
set -u
game="$1"
checker="$2"
dir="$3"
shift 3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the windowed mission smoke test"
  exit 77
fi
mkdir -p "$dir"
args=()
for n in "$@"; do
  shot="$dir/mission-$n.png"
  rm -f "$shot" "$dir/prefs-$n"
  log=$(xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mission "$n" --play --prefs "$dir/prefs-$n" \
        --screenshot "$shot" --frames 30 2>&1)
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "$log" | tail -5
    echo "deerhunt --mission $n --play ended with exit code $status"
    exit 1
  fi
  # "start view: STAG 3 in sight at 66.6 m, on screen at 818 352"
  at=$(echo "$log" | sed -n 's/.*start view: .* on screen at \([0-9-]*\) \([0-9-]*\).*/\1 \2/p' | head -1)
  [ -n "$at" ] || at="-1 -1"
  echo "mission $n: deer at $at"
  args+=("$shot" $at)
done
exec "$checker" "${args[@]}"
