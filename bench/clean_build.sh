#!/usr/bin/env bash
# clean_build.sh PRESET [COMMIT [TREE]]: times a build from nothing on 8 cores, with an empty
# compiler cache, of a committed state (HEAD unless named). Run it outside any wrapper that shares a
# cache or queues the compilers. The processor time over 8 says what a machine with nothing else to
# do would take. Two commits compare fairly only when run side by side, at one load. With TREE the
# built tree stays there, for timing edits in it; it must not exist yet.
set -euo pipefail
preset=$1
commit=$(git rev-parse --short "${2:-HEAD}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=${3:-$scratch/tree}
unset CCACHE_PREFIX CMAKE_CXX_LINKER_LAUNCHER
export CCACHE_DIR=$scratch/ccache
mkdir "$tree"
git archive "$commit" | tar -x -C "$tree"
cd "$tree"
build() {
  cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" --parallel 8
} >"$scratch/log" 2>&1
TIMEFORMAT='%R %U %S'
start_load=$(cut -d' ' -f1 /proc/loadavg)
{ time build; } 2>"$scratch/times" || { tail -20 "$scratch/log"; exit 1; }
read -r wall user system <"$scratch/times"
load=$(cut -d' ' -f1 /proc/loadavg)
awk -v preset="$preset" -v commit="$commit" -v wall="$wall" -v cpu="$user+$system" -v start="$start_load" -v load="$load" 'BEGIN {
  split(cpu, part, "+"); spent = part[1] + part[2]
  printf "clean %s build of %s on 8 cores, empty cache: %.0f s (at most 270) %s; %.0f s of processor time, %.0f s over 8 cores; load average %s at the start, %s at the end\n",
    preset, commit, wall, wall <= 270 ? "holds" : "OVER", spent, spent / 8, start, load }'
