#!/usr/bin/env bash
# The program's main job: the desktop program when there is a display;
# without one, this month's calendar picture from the command-line tool.
#   scripts/run.sh [build-folder] [document]
set -euo pipefail
build=${1:-build}
shift || true

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/src/app/pelto" "$@"
fi

out="pelto-$(date +%Y-%m).png"
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): drawing this month's picture with pelto-render instead." >&2
"$build/src/cli/pelto-render" picture -o "$out"
echo "Picture written to $(pwd)/$out" >&2
