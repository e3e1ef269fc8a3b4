#!/usr/bin/env bash
# The installer from the game's package under the test display, through its launcher: the branded
# backdrop with the parameters dialog, the progress window, then the game started from the
# shortcut that the run made. Each step waits on a window (or the launcher's end), never for a
# fixed time. The screenshots stay in the folder given second.
set -euo pipefail
package=$1
shots=$2
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
shot() { import -window root "$shots/$1.png"; }
# settled_shot <name>: a screenshot once the screen has stopped changing (two alike in a row, within
# 10 s), so the windows shown are drawn.
settled_shot() {
  local last= now
  for _ in $(seq 100); do
    shot "$1"
    now=$(convert "$shots/$1.png" -alpha off rgb:- | md5sum)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
  return 0
}
mkdir -p "$shots" "$work/home/.config" "$work/home/.local/share" "$work/tmp"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export TESSETUP_REGISTRY=$work/registry.reg TESSETUP_WINDOWS=$work/windows TMPDIR=$work/tmp
dest=$work/home/Jeux/Ardenix

setsid "$package/setup.sh" >"$work/setup.log" 2>&1 &
pids+=($!)
setup_pid=$!
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "d.installation" | head -1)
[ -n "$dialog" ] || fail "no parameters dialog"
settled_shot setup_dialog
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 100)) $((Y + 38)) click 1
xdotool key ctrl+a BackSpace
xdotool type --delay 5 "$dest"
xdotool key Return
progress=$(timeout 20 xdotool search --sync --onlyvisible --name "Copie des fichiers|Progression" | head -1)
[ -n "$progress" ] || fail "no progress window"
shot setup_progress
for _ in $(seq 300); do kill -0 "$setup_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$setup_pid" 2>/dev/null && fail "the installer did not end"
wait "$setup_pid" || fail "the launcher failed: $(cat "$work/setup.log")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the launcher left files in the TEMP folder"

link=$XDG_DATA_HOME/applications/Ardenix/Ardenix.desktop
[ -f "$link" ] || fail "no shortcut"
[ -x "$dest/ardengame" ] || fail "no game in $dest"
exec_line=$(sed -n 's/^Exec=//p' "$link")
folder=$(sed -n 's/^Path=//p' "$link")
[ "$exec_line" = "$dest/ardengame" ] && [ "$folder" = "$dest" ] || fail "shortcut: $exec_line in $folder"
(cd "$folder" && exec setsid "$exec_line") &
pids+=($!)
game=$(timeout 20 xdotool search --sync --onlyvisible --pid "$!" --name "ARDENIX 3D" | head -1)
[ -n "$game" ] || fail "the installed game shows no window"
settled_shot installed_game
echo "installed into $dest; screenshots in $shots"
