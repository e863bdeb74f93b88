#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a bounded time on a copy of its seed corpus
# (the committed corpus is left as it is). Fails when a target crashes, leaks or hangs.
#   scripts/run-fuzzers.sh BUILD_DIR      (FUZZ_SECONDS per target, default 60)
set -eu
build=${1:?usage: run-fuzzers.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target" | sed 's/^fuzz_//')
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp "$root/fuzz/corpus/$name"/* "$work/$name/corpus/"
  fi
  dictionary=""
  if [ -f "$root/fuzz/$name.dict" ]; then
    dictionary="-dict=$root/fuzz/$name.dict"
  fi
  echo "run-fuzzers: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" $dictionary "$work/$name/corpus" \
      >"$work/$name/log" 2>&1; then
    tail -n 60 "$work/$name/log"
    mkdir -p "$build/fuzz-artifacts"
    cp "$work/$name/artifacts"/* "$build/fuzz-artifacts/" 2>/dev/null || true
    echo "run-fuzzers: $name FAILED (reproducers in $build/fuzz-artifacts)"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/$name/log" || true
done
if [ "$found" -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz"
  exit 1
fi
echo "run-fuzzers: every target ran clean"
