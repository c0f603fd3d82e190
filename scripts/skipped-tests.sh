#!/usr/bin/env bash
# Prints every test the last ctest run skipped, each with the reason it gave (GTEST_SKIP's
# message), one line each. Reads the log ctest keeps in the build folder (default: the
# "default" preset's).
set -euo pipefail
cd "$(dirname "$0")/.."
log="${1:-build/default}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; reason = ""; taking = 0; next }
  / Skipped$/ && test != "" { taking = 1; next }
  taking && /^\[  SKIPPED \]/ { taking = 0; next }
  taking { reason = reason (reason == "" ? "" : " ") $0; next }
  /^Test Pass Reason:/ { passReason = 1; next }
  passReason && /^Skip regular expression found/ {
    skipped[++count] = test ": " (reason == "" ? "(no reason given)" : reason)
  }
  { passReason = 0 }
  END {
    if (count == 0) exit
    print "Skipped tests, and why:"
    for (i = 1; i <= count; ++i) print "  " skipped[i]
  }
' "$log"
