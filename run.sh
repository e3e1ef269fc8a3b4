#!/usr/bin/env bash
# Builds the game, assembles build/Ardenix/ and starts the game in the player's copy of it,
# build/player/Ardenix/ (or $ARDENIX_PLAYER_DIR), which each run brings up to date without
# touching what the player made there. build/Ardenix/ itself, which the package is made from,
# is never played in.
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
  player=${ARDENIX_PLAYER_DIR:-build/player/Ardenix}
  ./scripts/player_copy build/Ardenix "$player"
  cd "$player" && exec ./ardengame
fi
echo "Program folder assembled in build/Ardenix/; the game program is not built yet."
