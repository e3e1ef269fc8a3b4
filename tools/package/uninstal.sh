#!/bin/sh
# Ardenix's uninstaller: removes the files, shortcuts and folders listed in "uninstal.dat" beside
# it. Paths there are Windows paths on drive C, the root of the file system.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
log="$here/uninstal.dat"
[ -f "$log" ] || { echo "uninstal.dat introuvable"; exit 1; }
values() {  # the values of one section, as Linux paths
  tr -d '\r' < "$log" | awk -v s="[$1]" '/^\[/ { on = ($0 == s); next } on && index($0, "=") { print substr($0, index($0, "=") + 1) }' |
    sed -e 's/^[Cc]://' -e 's/\\/\//g'
}
message() { tr -d '\r' < "$log" | sed -n "s/^$1=//p" | head -n 1; }
if [ "${1:-}" != --yes ]; then
  printf '%s [o/N] ' "$(message Confirm)"
  read -r answer || answer=
  case "$answer" in o | O | y | Y) ;; *) exit 0 ;; esac
fi
done_text=$(message Done)
values Files | while IFS= read -r f; do rm -f -- "$f"; done
values Icons | while IFS= read -r f; do rm -f -- "$f"; done
values Folders | sort -r | while IFS= read -r d; do rmdir -- "$d" 2>/dev/null || true; done
rm -f -- "$log" "$here/uninstal.exe"
rmdir -- "$here" 2>/dev/null || true
echo "$done_text"
