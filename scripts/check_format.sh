#!/usr/bin/env bash
# Fails when a C or C++ source of the repository is not laid out as the repository's
# .clang-format says, and names each such file (`clang-format -i FILE` mends it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "clang-format is missing (scripts/deps.sh installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.cc' '*.hpp')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print | sort)
fi
# Many files a call, four calls at a time; a file that differs is named in the warnings, any
# other failure of clang-format (a bad style file) fails the check with its output.
status=0
out=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 64 -P 4 "$format" --style=file --dry-run --Werror 2>&1 >/dev/null) || status=$?
mapfile -t bad < <(printf '%s\n' "$out" |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then
  echo "clang-format failed:" >&2
  printf '%s\n' "$out" >&2
  exit 1
fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not formatted with .clang-format ($("$format" --version)):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C and C++ sources are formatted."
