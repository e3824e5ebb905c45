#!/usr/bin/env bash
# relay_threads.sh: the relay under ThreadSanitizer, which must report nothing, while every move
# still arrives once and in order. The times it prints are not the release build's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build threads tresk_server tresk_relay_bench
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
output=$(bench/relay.sh 200 threads) || true
echo "$output"
grep -q "lost 0; out of order or doubled 0; strangers 0" <<<"$output"
! grep -q Sanitizer <<<"$output"
