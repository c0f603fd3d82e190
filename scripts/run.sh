#!/usr/bin/env bash
# Installs what is missing, builds the configurator and starts it in demo mode: a simulated
# transmitter on a virtual line, no hardware needed. Extra arguments go to kvtx. Only what the
# run needs is installed and built (scripts/test.sh builds and tests everything).
# On a machine without a display the same demo runs headless on the virtual clock and prints
# its transcript (every dialog text and every byte on the line) to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh default kvtx
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${W16_UI:-}" ] \
   && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display here; running the demo headless (transcript below, see docs/headless.md)"
  export W16_UI=headless W16_TRANSCRIPT=/dev/stdout
fi
exec build/default/kvtx/kvtx --demo "$@"
