#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a scratch copy of its seed
# corpus, so the repository's corpus is never written. A crash leaves its
# input in fuzz-artifacts/ of the current folder and fails the run.
set -euo pipefail
target=$1
seeds=$2
seconds=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" fuzz-artifacts
cp -r "$seeds"/. "$work/corpus"/ 2>/dev/null || true
# A document whose drawing takes over a second is a failure of the document
# target (other targets ignore it).
export PELTO_FUZZ_DRAW_LIMIT_MS=${PELTO_FUZZ_DRAW_LIMIT_MS:-1000}
exec "$target" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=20 \
  -print_final_stats=1 -artifact_prefix=fuzz-artifacts/$(basename "$target")- "$work/corpus"
