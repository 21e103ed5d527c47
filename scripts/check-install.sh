#!/usr/bin/env bash
# Installs a build into an empty folder and rides Career 1 with the installed program, started
# from an unrelated working directory, so it must find its data files from its own location.
#   bash scripts/check-install.sh [BUILD_DIR]       # default: build/default
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/crankset share/applications/crankset.desktop \
         share/icons/hicolor/scalable/apps/crankset.svg share/crankset/assets/levels; do
  [ -e "$prefix/$f" ] || { echo "check-install: $f was not installed" >&2; exit 1; }
done

expected="crankset $(sed -n 's/^project(crankset VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
version="$("$prefix/bin/crankset" --version)"
[ "$version" = "$expected" ] || { echo "check-install: --version said '$version', not '$expected'" >&2; exit 1; }

# The installed copy gets its own name for Career 1, so the ride shows which copy was read.
level="$prefix/share/crankset/assets/levels/career_01.json"
sed -i 's/"First Pedals"/"First Pedals, installed"/' "$level"
grep -q '"First Pedals, installed"' "$level" || { echo "check-install: Career 1 has no name to mark" >&2; exit 1; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
# Nothing may point the program at the source tree.
env -u CRANKSET_ASSETS -u CRANKSET_SOURCE_DIR "$prefix/bin/crankset" --headless --autoplay \
    --mode 1 --level 1 --bike 0 --data-dir "$work/data" >"$work/ride.txt" 2>&1 ||
  { cat "$work/ride.txt" >&2; echo "check-install: the installed program failed" >&2; exit 1; }
grep "^Outcome:" "$work/ride.txt"
grep -q 'Outcome: completed Career level 1 "First Pedals, installed"' "$work/ride.txt" ||
  { echo "check-install: the installed program did not ride the installed Career 1" >&2; exit 1; }
echo "check-install: installed into an empty prefix, --version and a Career 1 ride passed"
