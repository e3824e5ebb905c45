#!/usr/bin/env bash
# clean_build.sh PRESET: times a build from nothing on 8 cores, with an empty compiler cache, of
# what is committed. Run it outside any wrapper that shares a cache or queues the compilers. The
# processor time over 8 says what a machine with nothing else to do would take.
set -euo pipefail
preset=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset CCACHE_PREFIX CMAKE_CXX_LINKER_LAUNCHER
export CCACHE_DIR=$scratch/ccache
mkdir "$scratch/tree"
git archive HEAD | tar -x -C "$scratch/tree"
cd "$scratch/tree"
build() {
  cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" --parallel 8
} >"$scratch/log" 2>&1
TIMEFORMAT='%R %U %S'
{ time build; } 2>"$scratch/times" || { tail -20 "$scratch/log"; exit 1; }
read -r wall user system <"$scratch/times"
load=$(cut -d' ' -f1 /proc/loadavg)
awk -v preset="$preset" -v wall="$wall" -v cpu="$user+$system" -v load="$load" 'BEGIN {
  split(cpu, part, "+"); spent = part[1] + part[2]
  printf "clean %s build on 8 cores, empty cache: %.0f s (at most 270) %s; %.0f s of processor time, %.0f s over 8 cores; load average %s at the end\n",
    preset, wall, wall <= 270 ? "holds" : "OVER", spent, spent / 8, load }'
