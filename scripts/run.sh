#!/usr/bin/env bash
# The program's main job. For now: the national holidays of this year.
set -euo pipefail
build=${1:-build}
exec "$build/src/cli/pelto-holidays"
