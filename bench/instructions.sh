#!/usr/bin/env bash
# Instructions per frame of the full store under callgrind (warm-up excluded).
#   bench/instructions.sh BUILD_DIR MODE [frames]
# MODE: waiting, serving, staffed, pads, padpay, switch (store 0); waiting1, serving1, staffed1
# (store 1); stress1, stress2, stress5, stress10 (bench/stress_store.cpp).
# BUILD_DIR is a Release build with the benchmarks (see the README).
set -euo pipefail
build=${1:?build directory}; mode=${2:-waiting}; frames=${3:-500}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --instr-atstart=no \
  --callgrind-out-file="$out/cg.%p" "$build/bench/frame_instructions" "$mode" "$frames" >/dev/null 2>"$out/log"
# The first dump holds the measured frames only.
total=$(cat "$out"/cg.*.1 | awk '/^summary:/ {s += $2} END {print s}')
echo "$mode: $((total / frames)) instructions per frame ($frames frames)"
