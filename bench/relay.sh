#!/usr/bin/env bash
# relay.sh [MATCHES]: one server on loopback, relaying MATCHES (1,000) two-player matches at once,
# played by four client processes. Prints how fast the moves arrive, and the server's memory for
# each match.
set -euo pipefail
matches=${1:-1000}
data=$(mktemp -d)
build/release/bin/tresk_server --listen 127.0.0.1:0 --data "$data" >"$data/greeting" 2>"$data/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 100); do
  [[ -s $data/greeting ]] && break
  sleep 0.1
done
address=$(awk '{print $NF}' "$data/greeting")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
timeout 300 build/release/bin/tresk_relay_bench --server "$address" --server-pid "$server" \
  --matches "$matches" --clients 4
