#!/usr/bin/env bash
# Runs every benchmark program of a build folder, then prints one short
# table of all results with the ratios that matter: MonthPhases against its
# literal evaluation, the precise calendar against its budgets, redraws
# against one 60 Hz frame (16.7 ms), and the PNG series against the BMP
# series.
set -euo pipefail
build=${1:-build-bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
shopt -s nullglob
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name" >&2
  "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json >&2
done
python3 - "$out" <<'PY'
import glob, json, os, sys

rows = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    with open(path) as f:
        data = json.load(f)
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        rows.append((b["name"], b["real_time"] * scale, b["cpu_time"] * scale, b.get("frame_ratio")))

cpu = {name: c for name, _, c, _ in rows}
wall = {name: r for name, r, _, _ in rows}
frame_ms = 1000.0 / 60.0
print()
print(f"{'benchmark':<40} {'wall ms':>10} {'cpu ms':>10}  note")
print("-" * 80)
for name, real, c, frame_ratio in rows:
    note = ""
    # The redraws time their own steps (a step to a picture drawn ahead
    # leaves out the drawing between steps): their frame_ratio says it.
    if frame_ratio is not None:
        note = f"{frame_ratio:.3f} of a 60 Hz frame"
    if name == "BM_MakePreciseYear":
        note = f"{c / 2.0:.2f} of its 2 ms budget"
    if name == "BM_PreciseMonthPhases":
        note = f"{c / 0.3:.2f} of its 0.3 ms budget"
    if name in ("BM_MakePreciseYearCached", "BM_PreciseMonthPhasesCached"):
        note = f"{c / frame_ms:.5f} of a 60 Hz frame"
    if name == "BM_MonthPhases" and cpu.get("BM_MonthPhasesLiteral"):
        note = f"{cpu['BM_MonthPhasesLiteral'] / c:.1f}x faster than the literal evaluation"
    if name == "BM_MonthSeriesPng" and wall.get("BM_MonthSeries"):
        note = (f"{real / wall['BM_MonthSeries']:.2f}x the BMP series in wall time, "
                f"{c / cpu['BM_MonthSeries']:.2f}x in cpu (aim: 1.3)")
    print(f"{name:<40} {real:>10.3f} {c:>10.3f}  {note}")
PY
