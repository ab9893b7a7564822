#!/usr/bin/env bash
# The windowed smoke test: the showcase under a virtual X display, 30 frames,
# a screenshot, and a look at it. Skipped (77) only when xvfb-run is missing.
set -u
game="$1"
checker="$2"
shot="$3"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the windowed smoke test"
  exit 77
fi
prefs="$shot.prefs"  # not the player's own file
rm -f "$shot" "$prefs"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --showcase --prefs "$prefs" --screenshot "$shot" --frames 30
status=$?
if [ "$status" -ne 0 ]; then
  echo "deerhunt --showcase ended with exit code $status"
  exit 1
fi
exec "$checker" "$shot"
