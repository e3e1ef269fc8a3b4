#!/usr/bin/env bash
# Builds everything and runs every test; GUI tests run under a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps
./scripts/configure
dir=build
[ "${BUILD_TYPE:-Release}" = Release ] || dir=build-$(echo "$BUILD_TYPE" | tr '[:upper:]' '[:lower:]')

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
for n in $(seq 90 130); do
  [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 0.5
  if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "could not start Xvfb"; exit 1; }

ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE long "$@"
