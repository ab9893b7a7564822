#!/usr/bin/env bash
# Runs the game in a window; without a display, says so and runs the headless demo.
set -u
game="$1"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead (deerhunt --headless)."
  exec "$game" --headless "$@"
fi
"$game" "$@"
status=$?
if [ "$status" -eq 3 ]; then
  echo "The window could not be opened: running the headless demo instead."
  exec "$game" --headless "$@"
fi
exit "$status"
