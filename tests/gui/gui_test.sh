#!/usr/bin/env bash
# The real program under the test display: introduction, the 2D board, quit and a second start.
# Every step waits on the window (its screenshot) or on the state file, never for a fixed time.
set -euo pipefail
helper=$2
. "$(dirname "$0")/program_copy.sh"
"$helper" pictures "$folder"
"$helper" game "$folder/last32.dam"
cp "$folder/last32.dam" "$work/before.dam"

shot() { import -window root "$work/$1.png" && convert "$work/$1.png" -alpha off -type TrueColor "BMP3:$work/$1.bmp"; }
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }
fail() { echo "FAIL: $*"; exit 1; }
# shows <name> <check...>: a screenshot $work/<name>.bmp on which the check passes, within 20 s.
shows() {
  local name=$1
  shift
  shot_passes() { shot "$name" && "$@"; }
  wait_until 20 shot_passes "$@"
}
# The introduction's 2D button (the control's place on the panel), then the start of play.
start_2d() {
  click 460 304
  wait_until 30 test -s "$ARDENIX_STATE_FILE" || fail "play did not start"
}

start_game
shows intro "$helper" intro "$folder" "$work/intro.bmp" "$cx" "$cy" || fail "the introduction panel is not shown"
# The introduction covers the board: its picture is not there yet.
if "$helper" compare "$folder" "$folder/last32.dam" "$work/intro.bmp" "$cx" "$cy" >/dev/null; then
  fail "the board shows before a board is chosen"
fi
start_2d
shows board "$helper" compare "$folder" "$folder/last32.dam" "$work/board.bmp" "$cx" "$cy" ||
  fail "2D board after the 2D button"

# Idle: the program waits for the human and should use no processor to speak of. The ten seconds
# are the span measured over.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep 10
t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU over 10 s: $(awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN {printf "%.2f s (%.1f %%)", t / hz, 100 * t / hz / 10}')"
[ $((t1 - t0)) -lt $((hz * 3)) ] || fail "the idle program keeps the processor busy"

# Quit through the menu: Fichier (the first title of the menu bar), then its last item Quitter,
# chosen by key: Down stops at the last item, wherever the items lie.
rm "$folder/last32.dam"
click 10 -12
xdotool key --repeat 30 Down
xdotool key Return
running() { kill -0 "$pid" 2>/dev/null; }
not_running() { ! running; }
wait_until 10 not_running || fail "the quit command did not end the program"
wait "$pid" || fail "the program ended with an error"
pid=
[ -f "$folder/last32.dam" ] || fail "quit wrote no last32.dam"
[ "$(stat -c %s "$folder/last32.dam")" = 22442 ] || fail "last32.dam has the wrong size"

start_game
shows intro2 "$helper" intro "$folder" "$work/intro2.bmp" "$cx" "$cy" || fail "no introduction at the second start"
start_2d
shows second "$helper" compare "$folder" "$folder/last32.dam" "$work/second.bmp" "$cx" "$cy" || fail "second start"
"$helper" compare "$folder" "$work/before.dam" "$work/second.bmp" "$cx" "$cy" >/dev/null || fail "position changed"
echo "PASS"
