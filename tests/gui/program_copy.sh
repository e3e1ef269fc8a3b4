# Sourced by the GUI scripts: a private copy of the program folder $1 in $folder, removed with
# the game started as $pid when the script ends. Skips (77) without a display.
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$1" "$work/Ardenix"
folder=$work/Ardenix

# wait_until <seconds> <command...>: runs the command every tenth of a second until it succeeds;
# fails (status 1) when the time is up.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The game's state of play (ARDENIX_STATE_FILE, see game/state_trace.cpp) in $work/state.txt.
export ARDENIX_STATE_FILE=$work/state.txt
# state_is <word> <value>: whether the state file's line <word> holds <value>.
state_is() { grep -qx "$1 $2" "$ARDENIX_STATE_FILE" 2>/dev/null; }

# start_game: the game in $folder, as $pid; $cx, $cy the top-left corner of its client area.
start_game() {
  rm -f "$ARDENIX_STATE_FILE"
  (cd "$folder" && exec ./ardengame) &
  pid=$!
  local win
  win=$(xdotool search --sync --onlyvisible --pid "$pid" --name "ARDENIX 3D" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  cx=$X
  cy=$((Y + 25))  # the menu bar sits above the client area
}
