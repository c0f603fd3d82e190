#!/usr/bin/env bash
# Checks that our own C++ sources are formatted as .clang-format says and lists the files that
# are not. With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find . \( -path ./build -o -path ./.git -o -path ./fuzz/corpus \) -prune -o \
                          -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check-format: ${#files[@]} files formatted"
  exit 0
fi
echo "check-format: not formatted (run scripts/check-format.sh --fix):"
printf '%s\n' "$report" | grep -oE '^[^:]+\.(cpp|h):' | tr -d ':' | sort -u | sed 's/^/  /'
exit 1
