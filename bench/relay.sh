#!/usr/bin/env bash
# relay.sh [MATCHES [PRESET]]: one server on loopback, relaying MATCHES (1,000) two-player matches
# at once, played by four client processes. Prints how fast the moves arrive, the machine's load
# beside it, and the server's memory for each match. The programs come from the build of PRESET
# (release).
set -euo pipefail
matches=${1:-1000}
bin=build/${2:-release}/bin
data=$(mktemp -d)
# The players all come from one address, many times faster than any limit lets people: the limits
# are lifted here, as they are for the built-in server.
mkdir "$data/config"
echo '{"type": "rateLimits", "serverOnly": true, "content": {}}' >"$data/config/rate_limits.json"
"$bin/tresk_server" --listen 127.0.0.1:0 --data "$data" --config "$data/config" \
  >"$data/greeting" 2>"$data/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 100); do
  grep -q '^Listening on' "$data/greeting" && break
  sleep 0.1
done
address=$(awk '/^Listening on/ {print $NF}' "$data/greeting")
status=0
timeout 300 "$bin/tresk_relay_bench" --server "$address" --server-pid "$server" \
  --matches "$matches" --clients 4 || status=$?
if grep -q Sanitizer "$data/log"; then
  cat "$data/log"
  exit 1
fi
exit $status
