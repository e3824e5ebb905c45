#!/usr/bin/env bash
# One server on loopback, relaying many matches at once.
set -euo pipefail
data=$(mktemp -d)
build/release/bin/tresk_server --listen 127.0.0.1:0 --data "$data" >"$data/greeting" 2>"$data/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 100); do
  [[ -s $data/greeting ]] && break
  sleep 0.1
done
address=$(awk '{print $NF}' "$data/greeting")
timeout 300 build/release/bin/tresk_relay_bench --server "$address"
