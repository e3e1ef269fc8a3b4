#!/usr/bin/env bash
# The real program under the test display: introduction, the 2D board, quit and a second start.
set -euo pipefail
helper=$2
. "$(dirname "$0")/program_copy.sh"
"$helper" pictures "$folder"
"$helper" game "$folder/last32.dam"
cp "$folder/last32.dam" "$work/before.dam"

start() {
  (cd "$folder" && exec ./ardengame) &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --pid "$pid" --name "ARDENIX 3D" | head -1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  cx=$X
  cy=$((Y + 25))  # the menu bar sits above the client area
}
shot() { import -window root "$work/$1.png" && convert "$work/$1.png" -alpha off -type TrueColor "BMP3:$work/$1.bmp"; }
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; sleep 1; }
fail() { echo "FAIL: $*"; exit 1; }

start
shot intro
"$helper" intro "$folder" "$work/intro.bmp" "$cx" "$cy" || fail "the introduction panel is not shown"
# The introduction covers the board: its picture is not there yet.
if "$helper" compare "$folder" "$folder/last32.dam" "$work/intro.bmp" "$cx" "$cy" >/dev/null; then
  fail "the board shows before a board is chosen"
fi
click 460 304  # SpeedButton6, the 2D board
shot board
"$helper" compare "$folder" "$folder/last32.dam" "$work/board.bmp" "$cx" "$cy" || fail "2D board after the 2D button"

# Idle: the program waits for the human and should use no processor to speak of.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep 10
t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU over 10 s: $(awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN {printf "%.2f s (%.1f %%)", t / hz, 100 * t / hz / 10}')"
[ $((t1 - t0)) -lt $((hz * 3)) ] || fail "the idle program keeps the processor busy"

# Quit through the menu: Fichier, then its last item, Quitter.
rm "$folder/last32.dam"
click 30 -12
click 30 241
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the quit command did not end the program"
wait "$pid" || fail "the program ended with an error"
pid=
[ -f "$folder/last32.dam" ] || fail "quit wrote no last32.dam"
[ "$(stat -c %s "$folder/last32.dam")" = 22442 ] || fail "last32.dam has the wrong size"

start
click 460 304
shot second
"$helper" compare "$folder" "$folder/last32.dam" "$work/second.bmp" "$cx" "$cy" || fail "second start"
"$helper" compare "$folder" "$work/before.dam" "$work/second.bmp" "$cx" "$cy" >/dev/null || fail "position changed"
echo "PASS"
