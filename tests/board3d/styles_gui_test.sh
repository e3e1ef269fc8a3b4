#!/usr/bin/env bash
# The real program under the test display: each 3D style's introduction button shows the position of
# the last game in that style, and in Classique a move clicked on the 3D picture is played.
# Screenshots of the eight styles are left in the given folder.
set -euo pipefail
helper=$2
screenshots=$3
. "$(dirname "$0")/../gui/program_copy.sh"
mkdir -p "$screenshots"

# The introduction's button of each style: left and top of the 137 x 97 button, on the client area.
buttons=("16 16" "16 136" "568 136" "568 16" "392 136" "208 136" "16 256" "208 256")
failed=0
for style in 1 2 3 4 5 6 7 8; do
  (cd "$folder" && exec ./ardengame) &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --pid "$pid" --name "ARDENIX 3D" | head -1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  cx=$X
  cy=$((Y + 25))  # the menu bar sits above the client area
  read -r bx by <<<"${buttons[$((style - 1))]}"
  xdotool mousemove $((cx + bx + 68)) $((cy + by + 48)) click 1
  # The start-up of play takes a while on a busy machine: look again for up to 20 seconds.
  shown=0
  for _ in $(seq 20); do
    sleep 1
    import -window root "$work/shot.png"
    convert "$work/shot.png" -alpha off -type TrueColor "BMP3:$work/shot.bmp"
    if "$helper" compare "$folder" "$style" "$folder/last32.dam" "$work/shot.bmp" "$cx" "$cy" "$work/style.bmp"; then
      shown=1
      break
    fi
  done
  if [ $shown = 0 ]; then
    echo "FAIL: style $style does not show its pictures"
    failed=1
  fi
  convert "$work/style.bmp" "$screenshots/style$style.png"
  if [ "$style" = 1 ] && [ $shown = 1 ]; then
    # White plays 22-18: a click in the middle of each square's box.
    xdotool mousemove $((cx + 229 + 30)) $((cy + 263 + 30)) click 1
    sleep 0.5
    xdotool mousemove $((cx + 291 + 30)) $((cy + 219 + 30)) click 1
    played=0
    for _ in $(seq 20); do
      sleep 1
      import -window root "$work/shot.png"
      convert "$work/shot.png" -alpha off -type TrueColor "BMP3:$work/shot.bmp"
      if "$helper" square "$folder" 1 1 18 "$work/shot.bmp" "$cx" "$cy" >/dev/null &&
        "$helper" square "$folder" 1 0 22 "$work/shot.bmp" "$cx" "$cy" >/dev/null; then
        played=1
        break
      fi
    done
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
