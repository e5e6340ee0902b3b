#!/usr/bin/env bash
# scripts/format.sh          rewrites every C++ source of the project in the checked-in .clang-format style
# scripts/format.sh --check  changes nothing; fails and lists the files that are not in that style
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' sources < <(find base engine common full tools simple cli tests bench fuzz \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [[ "${1:-}" == "--check" ]]; then
  unformatted=()
  for f in "${sources[@]}"; do
    clang-format --style=file "$f" | cmp -s - "$f" || unformatted+=("$f")
  done
  if ((${#unformatted[@]})); then
    echo "Not formatted (run scripts/format.sh):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  echo "format: ${#sources[@]} files checked"
else
  clang-format --style=file -i "${sources[@]}"
fi
