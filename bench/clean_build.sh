#!/usr/bin/env bash
# clean_build.sh PRESET: times a build from nothing on 8 cores, with an empty compiler cache, of
# what is committed. Run it outside any wrapper that shares a cache or queues the compilers.
set -euo pipefail
preset=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset CCACHE_PREFIX CMAKE_CXX_LINKER_LAUNCHER
export CCACHE_DIR=$scratch/ccache
mkdir "$scratch/tree"
git archive HEAD | tar -x -C "$scratch/tree"
cd "$scratch/tree"
start=$(date +%s)
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build --preset "$preset" --parallel 8 >/dev/null
seconds=$(($(date +%s) - start))
verdict=$( ((seconds <= 300)) && echo holds || echo OVER)
echo "clean $preset build on 8 cores, empty cache: $seconds s (at most 300) $verdict"
