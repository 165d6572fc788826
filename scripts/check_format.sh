#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as the root
# .clang-format says (tables fenced with "// clang-format off/on" are left
# as written); lists the files that are not and fails:
#   bash scripts/check_format.sh          # check
#   bash scripts/check_format.sh --fix    # rewrite them in place
set -euo pipefail
source "$(dirname "$0")/lib/paths.sh"
cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  echo "format: ${#unformatted[@]} file(s) differ from .clang-format (bash scripts/check_format.sh --fix):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files laid out as .clang-format says"
