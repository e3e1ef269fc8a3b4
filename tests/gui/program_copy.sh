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
