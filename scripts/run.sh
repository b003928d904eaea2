#!/usr/bin/env bash
# The program's main job: this month's calendar picture in the current folder.
set -euo pipefail
build=${1:-build}
out="pelto-$(date +%Y%m).bmp"
"$build/src/cli/pelto-render" picture -o "$out"
echo "wrote $(pwd)/$out"
