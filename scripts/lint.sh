#!/usr/bin/env bash
# Checks the C++ files a change touches: clang-format on the changed lines (.clang-format) and
# clang-tidy's modest set (.clang-tidy) on the changed sources, against build/default's
# compile commands (built when missing).
#   bash scripts/lint.sh            # the last commit's change (what CI checks)
#   bash scripts/lint.sh main       # everything since main, e.g. a branch before it lands
#   bash scripts/lint.sh --fix BASE # reformat the changed lines in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
base="${1:-HEAD~1}"
git rev-parse -q --verify "$base^{commit}" >/dev/null || { echo "lint: no commit '$base' to compare with" >&2; exit 2; }
command -v clang-format >/dev/null && command -v clang-tidy >/dev/null || bash scripts/install-deps.sh

mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h' | grep -v '^fuzz/corpus/' || true)
if [ ${#changed[@]} -eq 0 ]; then echo "lint: no C++ files changed since $base"; exit 0; fi

# The lines each file's change touches, following moves: a file moved to another folder
# keeps its old lines as they were, only the ones the move edited count.
declare -A touched=()
while read -r file range; do touched[$file]+=" --lines=$range"; done < <(
  git diff -M -U0 --diff-filter=ACMR "$base" -- '*.cpp' '*.h' | awk '
    /^\+\+\+ b\// { file = substr($0, 7) }
    /^@@ / { split($3, a, ","); start = substr(a[1], 2); n = (a[2] == "" ? 1 : a[2])
             if (n > 0 && file !~ /^fuzz\/corpus\//) print file, start ":" (start + n - 1) }')

status=0
if [ "$fix" -eq 1 ]; then
  for f in "${!touched[@]}"; do clang-format -i ${touched[$f]} "$f"; done
  exit 0
fi
format_diff=""
for f in "${!touched[@]}"; do
  format_diff+="$(clang-format ${touched[$f]} "$f" | diff -u --label "a/$f" --label "b/$f" "$f" - || true)"
done
if [ -n "$format_diff" ]; then
  echo "$format_diff"; echo "lint: the lines above are not laid out as .clang-format says (bash scripts/lint.sh --fix $base)" >&2; status=1
fi

[ -f build/default/compile_commands.json ] || bash scripts/build.sh default
sources=()
for f in "${changed[@]}"; do
  case "$f" in *.cpp) grep -q "\"file\": \"[^\"]*/$f\"" build/default/compile_commands.json && sources+=("$f") ;; esac
done
if [ ${#sources[@]} -gt 0 ]; then
  printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet \
      --extra-arg=-Wno-unknown-warning-option 2>/dev/null || status=1
fi
[ "$status" -eq 0 ] && echo "lint: ${#changed[@]} changed files since $base are clean (${#sources[@]} through clang-tidy)"
exit "$status"
