#!/usr/bin/env bash
# Runs one test program of the sanitizer build. LeakSanitizer checks for leaks at exit by
# stopping every thread under ptrace; on a loaded machine its own tracer thread now and then
# dies on a thread that is just ending ("Tracer caught signal"), which says nothing about the
# test. Only that failure is run once more; every other result stands as it is.
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ "$rc" -ne 0 ] && grep -q "Tracer caught signal" "$out"; then
  echo "sanitized-test: the leak checker's tracer crashed; running the test once more"
  "$@"
  rc=$?
fi
exit "$rc"
