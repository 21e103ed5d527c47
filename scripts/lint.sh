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

status=0
if [ "$fix" -eq 1 ]; then
  git clang-format --quiet --extensions cpp,h "$base" -- "${changed[@]}" || true
  exit 0
fi
format_diff="$(git clang-format --diff --extensions cpp,h "$base" -- "${changed[@]}" || true)"
case "$format_diff" in
  ""|"no modified files to format"*|"clang-format did not modify any files"*) ;;
  *) echo "$format_diff"; echo "lint: the lines above are not laid out as .clang-format says (bash scripts/lint.sh --fix $base)" >&2; status=1 ;;
esac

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
