#!/usr/bin/env bash
# The real program under the test display: each 3D style's introduction button shows the position of
# the last game in that style, and in Classique a move clicked on the 3D picture is played. Each
# step waits on the state file or on the window's screenshot.
# Screenshots of the eight styles are left in the given folder.
set -euo pipefail
helper=$2
screenshots=$3
. "$(dirname "$0")/../gui/program_copy.sh"
mkdir -p "$screenshots"

# The introduction's button of each style: left and top of the 137 x 97 button, on the client area.
buttons=("16 16" "16 136" "568 136" "568 16" "392 136" "208 136" "16 256" "208 256")
failed=0
shot() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -alpha off -type TrueColor "BMP3:$work/shot.bmp"
}
shows_style() { shot && "$helper" compare "$folder" "$style" "$folder/last32.dam" "$work/shot.bmp" "$cx" "$cy" "$work/style.bmp"; }
shows_move() {
  shot && "$helper" square "$folder" 1 1 18 "$work/shot.bmp" "$cx" "$cy" && "$helper" square "$folder" 1 0 22 "$work/shot.bmp" "$cx" "$cy"
}
for style in 1 2 3 4 5 6 7 8; do
  start_game
  read -r bx by <<<"${buttons[$((style - 1))]}"
  xdotool mousemove $((cx + bx + 68)) $((cy + by + 48)) click 1
  # Play has started once the state file is there; the picture follows as the window draws.
  shown=0
  if wait_until 30 test -s "$ARDENIX_STATE_FILE" && wait_until 20 shows_style; then shown=1; fi
  if [ $shown = 0 ]; then
    echo "FAIL: style $style does not show its pictures"
    failed=1
  fi
  convert "$work/style.bmp" "$screenshots/style$style.png"
  if [ "$style" = 1 ] && [ $shown = 1 ]; then
    # White plays 22-18: a click in the middle of each square's box.
    xdotool mousemove $((cx + 229 + 30)) $((cy + 263 + 30)) click 1
    wait_until 20 state_is selected 22 || echo "the man on 22 was not selected"
    xdotool mousemove $((cx + 291 + 30)) $((cy + 219 + 30)) click 1
    played=0
    if wait_until 20 state_is ply 1 && wait_until 20 shows_move; then played=1; fi
    "$helper" square "$folder" 1 1 18 "$work/shot.bmp" "$cx" "$cy" || true
    convert "$work/shot.bmp" -crop "660x510+$cx+$cy" "$screenshots/move_22_18.png"
    [ $played = 1 ] || { echo "FAIL: the move clicked on the 3D picture was not played"; failed=1; }
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
[ $failed = 0 ] && echo "PASS"
exit $failed
