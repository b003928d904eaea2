#!/usr/bin/env bash
# Whole-process benchmarks: each of our commands side by side with a peer
# that does comparable work, timed by hyperfine, with the ratio ours/peer
# (below 1: we are faster).
#   bench/processes/run.sh [build-folder]
#
# Pairs beyond the one below live in *.pairs files beside this script, a
# line each: "name|our command|the peer's command", @RENDER@ standing for
# pelto-render. A line "setup|command" runs once, in the work folder,
# before any pair is timed (to make the files the pairs read). A command
# with a pipe or a redirection runs through the shell; hyperfine then
# subtracts the shell's own start.
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
render="$build/src/cli/pelto-render"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen

# name | our command | the peer's command
pairs=(
  "days of a year|$render days --year 2026|gcal --cc-holidays=JP --holiday-list 2026"
)
setups=()
for extra in "$here"/*.pairs; do
  [ -e "$extra" ] || continue
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    line=${line//@RENDER@/$render}
    if [[ "$line" == setup\|* ]]; then
      setups+=("${line#setup|}")
    else
      pairs+=("$line")
    fi
  done <"$extra"
done
for setup in "${setups[@]}"; do
  bash -c "$setup"
done

printf '\n%-40s %10s %10s %8s\n' "whole process" "ours ms" "peer ms" "ratio"
printf '%s\n' "--------------------------------------------------------------------------"
for pair in "${pairs[@]}"; do
  # The name, then the two commands split at the first "|" after each
  # (a peer's own pipe stays in it).
  name=${pair%%|*}
  rest=${pair#*|}
  ours=${rest%%|*}
  peer=${rest#*|}
  if [[ "$ours$peer" == *[\|\<\>\;\&]* ]]; then
    hyperfine --warmup 3 --min-runs 20 --export-json "$work/result.json" "$ours" "$peer" >/dev/null
  else
    hyperfine --warmup 3 --min-runs 20 -N --export-json "$work/result.json" "$ours" "$peer" >/dev/null
  fi
  python3 - "$work/result.json" "$name" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, peer = (r["mean"] * 1000 for r in results)
print(f"{sys.argv[2]:<40} {ours:>10.2f} {peer:>10.2f} {ours / peer:>8.2f}")
PY
done
