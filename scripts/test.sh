#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suite as built for use,
# then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset:
# a bad read, a leak or undefined behaviour fails the test that caused it). Each preset is built
# once. Then lists the skipped tests with their reasons.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
status=0
scripts/build.sh default
ctest --preset default || status=$?
scripts/build.sh asan
ctest --preset asan || status=$?
skipped=$(scripts/skipped-tests.sh build/default)
[ -z "$skipped" ] || echo "$skipped"
# The sanitizer run skips the same tests; only a difference is shown.
skipped_asan=$(scripts/skipped-tests.sh build/asan)
if [ "$skipped_asan" != "$skipped" ]; then
  echo "Under the sanitizers (asan preset):"
  echo "${skipped_asan:-  none skipped}"
fi
exit "$status"
