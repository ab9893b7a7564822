#!/usr/bin/env bash
# Runs the game in a window; without a display, says so and runs the headless demo.
set -u
game="$1"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead (deerhunt --headless --frames 600)."
  exec "$game" --headless --frames 600 "$@"
fi
"$game" "$@"
status=$?
if [ "$status" -eq 3 ]; then
  echo "The window could not be opened: running the headless demo instead."
  exec "$game" --headless --frames 600 "$@"
fi
exit "$status"
