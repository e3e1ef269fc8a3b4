#!/usr/bin/env bash
# The game in each of its six languages under the test display: the language stored in the last
# game comes up at the start (window caption, menus), and the screenshots in $2 show the
# introduction, the menus, the set-up page and the new-game dialog of each; in French and in
# English the guide and the rules open from the help menu with their pictures.
set -euo pipefail
shots=$2
. "$(dirname "$0")/program_copy.sh"
rm -rf "$shots"
mkdir -p "$shots"

languages=(fr en nl pt es it)
captions=("Ardenix 3D, le jeu" "Ardenix 3D, the game" "Ardenix 3D, the game" "Ardenix 3D, o jogo"
  "Ardenix 3D, el juego" "Ardenix 3D, il gioco")
guides=("Ardenix : guide" "Ardenix: guide")
rules=("Ardenix : r.*gles du jeu" "Ardenix: rules of the game")
majority_link=("178 285" "180 301")  # the rules' contents link to the majority capture, in the viewer  # patterns: the locale may not read UTF-8

fail() { echo "FAIL: $*"; exit 1; }
# The language byte of the last game: entry 254's "from" (lead, 32 squares, capture count).
store_language() {
  printf "\\x$(printf %02x "$1")" | dd of="$folder/last32.dam" bs=1 seek=$((254 * 88 + 34)) conv=notrunc status=none
}
start() {
  (cd "$folder" && exec ./ardengame) &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --pid "$pid" --name "Ardenix 3D" | head -1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  cx=$X
  cy=$((Y + 25))  # the menu bar sits above the client area
}
stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}
shot() { import -window root "$shots/$1.png"; }
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; sleep 1; }
# The help viewer with the given title, shown (and, given a link's place, shown again after it is
# followed), then closed.
help_window() {
  local name=$1 title=$2 link=${3:-} viewer
  viewer=$(xdotool search --sync --onlyvisible --name "^$title\$" | head -1) || fail "no help window \"$title\""
  sleep 1
  shot "$name"
  if [ -n "$link" ]; then
    eval "$(xdotool getwindowgeometry --shell "$viewer")"
    read -r lx ly <<<"$link"
    xdotool mousemove $((X + lx)) $((Y + ly)) click 1
    sleep 1
    shot "${name}_link"
  fi
  xdotool windowfocus "$viewer" key Escape  # the viewer closes on Escape
  sleep 0.5
  if xdotool search --onlyvisible --name "^$title\$" >/dev/null; then fail "the help window stays open"; fi
}

for i in "${!languages[@]}"; do
  l=${languages[$i]}
  store_language "$i"
  start
  title=$(xdotool getwindowname "$win")
  [ "$title" = "${captions[$i]}" ] || fail "$l: the window caption is \"$title\""
  shot "intro_$l"
  if [ "$i" -le 1 ]; then
    click 30 -12  # the help menu, the only one of the introduction
    click 60 11   # its first item: the guide
    help_window "guide_$l" "${guides[$i]}"
    click 30 -12
    click 60 31   # the rules
    help_window "rules_$l" "${rules[$i]}" "${majority_link[$i]}"
  fi
  click 460 304  # the 2D board
  shot "board_$l"
  click 30 -12  # the file menu
  shot "menu_$l"
  xdotool key Escape
  sleep 0.5
  xdotool key ctrl+i  # the set-up page
  sleep 1
  shot "setup_$l"
  xdotool key ctrl+n  # the new-game dialog
  sleep 1
  shot "newgame_$l"
  stop
done
echo "PASS"
