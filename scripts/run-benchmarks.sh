#!/usr/bin/env bash
# Runs every benchmark program in the given folder. Render benchmarks need a
# display; without one they run under Xvfb.
set -u
dir="$1"
status=0
for bench in "$dir"/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  case "$(basename "$bench")" in
    render_bench)
      if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-screen 0 1280x720x24" "$bench" || status=1
      else
        "$bench" || status=1
      fi ;;
    *) "$bench" || status=1 ;;
  esac
done
exit $status
