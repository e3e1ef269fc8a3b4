#!/usr/bin/env bash
# Builds everything and runs every test; GUI tests run under a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps
./scripts/configure
# Every fuzz target a short time on its corpus, built by Clang with its sanitizers.
FUZZ_JOBS=${FUZZ_JOBS:-4} ./scripts/fuzz all "${FUZZ_SECONDS:-10}"
dir=$(./scripts/build_dir)

# Xvfb picks a free display itself and writes its number once it accepts clients, so test
# runs side by side never share a server that the other one ends; -noreset keeps it from
# restarting, and refusing connections meanwhile, each time its last client leaves.
xvfb_pid=
display_file=$(mktemp)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "could not start Xvfb"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"

ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE long "$@"
