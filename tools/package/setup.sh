#!/bin/sh
# Starts the Ardenix installer: copies it with its settings into a private temporary folder and
# runs it there with the path of the package.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
message() { sed -n "s/^$1=//p" "$here/msgins.dat" | tr -d '\r'; }
message Preparing
temp=$(mktemp -d "${TMPDIR:-/tmp}/tessetup.XXXXXX")
trap 'rm -rf "$temp"' EXIT
cp "$here/tessetup" "$here/install.dat" "$here/msgins.dat" "$temp/"
TMPDIR=$temp "$temp/tessetup" "$here/setup.pak" || { message Failed; exit 1; }
