#!/usr/bin/env bash
# The menu as a player first sees it, in a virtual X display: the world built
# beside the opening window, a few frames, the start's timing logged once with
# its phases, and no multisampling asked of a software renderer. Skipped (77)
# only when xvfb-run is missing.
set -u
game="$1"
dir="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the menu start test"
  exit 77
fi
mkdir -p "$dir"
rm -f "$dir/menu.prefs"
log=$(xvfb-run -a -s "-screen 0 1280x720x24" "$game" --prefs "$dir/menu.prefs" --frames 5 2>&1)
status=$?
fail() {
  echo "$1"
  echo "$log" | tail -20
  exit 1
}
[ "$status" -eq 0 ] || fail "deerhunt (the menu) ended with exit code $status"
timings=$(echo "$log" | grep -c "first frame after [0-9]* ms")
[ "$timings" -eq 1 ] || fail "the start's timing was logged $timings times, not once"
line=$(echo "$log" | grep "first frame after")
for phase in "window" "renderer" "world, beside the window" "first frame" "present"; do
  echo "$line" | grep -q "$phase [0-9]* ms" || fail "the start's timing has no '$phase' phase: $line"
done
echo "$log" | grep -q "windowed: 5 frames" || fail "the menu did not draw its 5 frames"
if echo "$log" | grep -q "software renderer"; then
  echo "$log" | grep -q "context, 0x multisampling" || fail "a software renderer was given multisampling"
fi
echo "$line"
