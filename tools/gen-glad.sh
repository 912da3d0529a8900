#!/usr/bin/env bash
# Regenerates the OpenGL loader in src/render/glad from the Khronos registry copy that ships
# with Debian's python3-glad (--reproducible: no network, same output every run).
# Core 3.3 without extensions: the renderer only uses what OpenGL ES 3.0 also has.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$root/src/render/glad"
glad --api gl:core=3.3 --extensions "" --out-path "$root/src/render/glad" --reproducible --quiet c
