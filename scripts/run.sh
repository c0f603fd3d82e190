#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator in demo mode: a simulated
# transmitter on a virtual line, no hardware needed. Extra arguments go to kvtx.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
exec build/default/kvtx/kvtx --demo "$@"
