#!/usr/bin/env bash
# Builds the "fuzz" preset and runs every fuzz target for the given seconds (default 60) on a
# copy of its seed corpus, so nothing it generates lands in the repository.
#   bash scripts/fuzz.sh          # 60 s per target
#   bash scripts/fuzz.sh 300
# Exits non-zero if any target finds a crash, leak, hang or undefined behaviour; the inputs
# that did it are kept in the work folder it prints.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
root="$(pwd)"
bash scripts/build.sh fuzz

work="$(mktemp -d "${TMPDIR:-/tmp}/crankset-fuzz.XXXXXX")"
failed=()
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  bin="build/fuzz/fuzz/$name"
  if [[ ! -x "$bin" ]]; then
    echo "== $name: not built ($bin missing)"
    failed+=("$name")
    continue
  fi
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  if [[ -d "fuzz/corpus/$name" ]]; then cp -R "fuzz/corpus/$name/." "$work/$name/corpus/"; fi
  echo "== $name: ${seconds} s"
  if ! (cd "$work/$name" && "$root/$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" corpus \
          >"$work/$name/log.txt" 2>&1); then
    failed+=("$name")
    tail -n 40 "$work/$name/log.txt"
    echo "== $name: FINDING, inputs in $work/$name/artifacts"
  else
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$work/$name/log.txt" || true
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]} (log and inputs kept in $work)"
  exit 1
fi
rm -rf "$work"
echo "fuzzing: no findings"
