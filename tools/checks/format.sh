#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the repository's .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/../.."
fmt="${CLANG_FORMAT:-clang-format}"
command -v "$fmt" >/dev/null || { echo "format check: $fmt not found (tools/setup.sh installs it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files "*.cpp" "*.h")
else
  mapfile -t files < <(find src app tests bench -name "*.cpp" -o -name "*.h")
fi
# One batch per core; a failing batch is then checked file by file to name the culprits.
if printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" "$fmt" --dry-run --Werror >/dev/null 2>&1; then
  echo "format check: ${#files[@]} files formatted"; exit 0
fi
bad=()
for f in "${files[@]}"; do
  "$fmt" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "format check: ${#bad[@]} file(s) differ from .clang-format; run: clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
