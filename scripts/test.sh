#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then lists the skipped tests
# with their reasons.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
status=0
ctest --preset default || status=$?
scripts/skipped-tests.sh build/default
exit "$status"
