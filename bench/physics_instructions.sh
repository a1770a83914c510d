#!/usr/bin/env bash
# Instructions per physics step as the store grows at constant density, under
# callgrind (set-up and warm-up excluded).
#   bench/physics_instructions.sh BUILD_DIR [steps] [blocks...]
# BUILD_DIR is a Release build with the benchmarks (see the README).
set -euo pipefail
build=${1:?build directory}; steps=${2:-200}; shift $(($# < 2 ? $# : 2))
blocks=("$@"); [ ${#blocks[@]} -gt 0 ] || blocks=(1 2 4 8 10)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
base=0
printf '%6s %10s %14s %8s\n' blocks colliders 'instr/step' 'per block'
for k in "${blocks[@]}"; do
  rm -f "$out"/cg.*
  info=$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.%p" \
    "$build/bench/physics_broadphase" --instructions "$k" "$steps" 2>"$out/log")
  total=$(cat "$out"/cg.*.1 | awk '/^summary:/ {s += $2} END {print s}')
  colliders=$(echo "$info" | awk '{print $4}')
  per=$((total / steps))
  printf '%6d %10d %14d %8d\n' "$k" "$colliders" "$per" $((per / k))
done
