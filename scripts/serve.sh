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
#
# When a browser build is there (build/web/dist, from scripts/build-web.sh) it is served at / as
# well. A phone on the same network reaches it only when the server listens on this machine's
# network address rather than loopback: ZELBAR_SERVE_HOST=ADDRESS (https only; the certificate
# then names that address too, and the phone's browser asks once to trust it). The address to
# use is printed at the start.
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
host=${ZELBAR_SERVE_HOST:-127.0.0.1}
if ! [[ "$host" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "serve.sh: ZELBAR_SERVE_HOST must be a numeric IPv4 address of this machine, not '$host'" >&2
  exit 2
fi
if [ "$plain" = 1 ] && [[ "$host" != 127.* ]]; then
  echo "serve.sh: plain http listens only on loopback; unset ZELBAR_SERVE_PLAIN to serve $host over https" >&2
  exit 2
fi

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target zelbar-server zelbar

mkdir -p "$run_dir"
tls_flags=()
trust=""
if [ "$plain" = 1 ]; then
  base="http://$host:$port"
else
  base="https://$host:$port"
  # A certificate for this machine only, made once (again when it lacks the address served); its
  # key never leaves the run folder.
  names="IP:127.0.0.1"
  if [ "$host" != 127.0.0.1 ]; then names="$names,IP:$host"; fi
  if [ ! -s "$run_dir/dev-cert.pem" ] || [ ! -s "$run_dir/dev-key.pem" ] ||
    ! openssl x509 -in "$run_dir/dev-cert.pem" -noout -ext subjectAltName 2>/dev/null |
      grep -qE "IP Address:${host//./\\.}(,|$)"; then
    (umask 077 && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 365 \
      -subj "/CN=zelbar development server" -addext "subjectAltName=$names" \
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

web_flags=()
if [ -f build/web/dist/zelbar.html ]; then
  web_flags=(--web build/web/dist)
  scheme=${base%%://*}
  echo "serve.sh: the browser build is at $scheme://$host:$port/" >&2
  if [[ "$host" == 127.* ]]; then
    # The first address the machine has on a network; a phone there cannot reach loopback.
    network=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9]+\.' | grep -v '^127\.' | head -n 1 || true)
    if [ -n "$network" ]; then
      echo "serve.sh: a phone on the same network opens https://$network:$port/ once the server listens" >&2
      echo "  there: ZELBAR_SERVE_HOST=$network scripts/serve.sh $port" >&2
    fi
  fi
fi

exec "build/$preset/src/server/zelbar-server" --content "$run_dir/content" --listen "$host:$port" \
  --database "$run_dir/zelbar-server.sqlite" "${tls_flags[@]}" "${web_flags[@]}"
