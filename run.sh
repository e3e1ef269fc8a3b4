#!/usr/bin/env bash
# Builds the game, assembles build/Ardenix/ and starts the game there.
# ./run.sh setup builds the installation package and runs the installer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps
./scripts/configure
if [ "${1:-}" = setup ]; then
  if [ -x build/package/setup.sh ]; then exec build/package/setup.sh; fi
  echo "The installation package is not built yet."
  exit 0
fi
if [ -x build/Ardenix/ardengame ]; then
  cd build/Ardenix && exec ./ardengame
fi
echo "Program folder assembled in build/Ardenix/; the game program is not built yet."
