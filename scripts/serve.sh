#!/usr/bin/env bash
# Starts a development zelbar-server on loopback with the sample content (assets/server/) and
# writes a settings file that points every host of the game at it:
#
#   scripts/serve.sh [PORT]            # default 8642; Ctrl-C (or SIGTERM) stops it
#   build/release/src/app/zelbar --settings /tmp/zelbar-serve/settings.json
#
# It serves https under a certificate for 127.0.0.1 that it makes once in the run folder, and the
# settings file has the game trust that certificate: the game sends a prize claim (a phone
# number) only over https. ZELBAR_SERVE_PLAIN=1 serves plain http instead (a browser page without
# the certificate; the game then keeps its prize claims to itself).
#
# The content is copied to a run folder (ZELBAR_SERVE_DIR, default /tmp/zelbar-serve), so edits
# there change what the game gets without touching the sample; the backend's database lives
# there too. ZELBAR_PRESET picks the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8642}
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "serve.sh: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi
preset=${ZELBAR_PRESET:-release}
run_dir=${ZELBAR_SERVE_DIR:-/tmp/zelbar-serve}
plain=${ZELBAR_SERVE_PLAIN:-0}

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target zelbar-server zelbar

mkdir -p "$run_dir"
tls_flags=()
trust=""
if [ "$plain" = 1 ]; then
  base="http://127.0.0.1:$port"
else
  base="https://127.0.0.1:$port"
  # A certificate for this machine only, made once; its key never leaves the run folder.
  if [ ! -s "$run_dir/dev-cert.pem" ] || [ ! -s "$run_dir/dev-key.pem" ]; then
    (umask 077 && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 365 \
      -subj "/CN=zelbar development server" -addext "subjectAltName=IP:127.0.0.1" \
      -keyout "$run_dir/dev-key.pem" -out "$run_dir/dev-cert.pem" 2>/dev/null)
  fi
  tls_flags=(--tls-cert "$run_dir/dev-cert.pem" --tls-key "$run_dir/dev-key.pem")
  trust=", \"network\": {\"extraCaFile\": \"$run_dir/dev-cert.pem\"}"
fi

rm -rf "$run_dir/content"
cp -r assets/server "$run_dir/content"
# The sample catalogue names its pictures on the default port over http.
sed -i "s|http://127.0.0.1:8642|$base|g" "$run_dir/content/public/mirel/wall/InternalAds.json"

cat >"$run_dir/settings.json" <<JSON
{
  "servers": {"configuration": "$base", "catalogue": "$base", "web": "$base", "prize": "$base"},
  "addresses": {"wheelItems": "$base/spinner/items.json", "probePage": "$base/probe"},
  "backend": {"address": "$base"}$trust
}
JSON
echo "serve.sh: the game's settings are in $run_dir/settings.json; play with" >&2
echo "  build/$preset/src/app/zelbar --settings $run_dir/settings.json" >&2

exec "build/$preset/src/server/zelbar-server" --content "$run_dir/content" --listen "127.0.0.1:$port" \
  --database "$run_dir/zelbar-server.sqlite" "${tls_flags[@]}"
