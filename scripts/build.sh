#!/usr/bin/env bash
# Configures and builds one preset (default: "default"); further arguments name the targets to
# build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
