#!/usr/bin/env bash
# Registers a program whose path holds blanks, a quote and a dollar sign in a scratch data
# folder, and checks the entry, its quoting and the drawings' MIME type.
set -euo pipefail
top=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
program="$scratch/mes programmes/tessa\"line\$x"
mkdir -p "$(dirname "$program")"
printf '#!/bin/sh\n' > "$program"
chmod +x "$program"
export XDG_DATA_HOME="$scratch/data" HOME="$scratch/home"
"$top/scripts/register-desktop" "$program"

failed=0
check() {
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=$((failed + 1)); fi
}
entry="$XDG_DATA_HOME/applications/tessaline.desktop"
# In the file: "...tessa\\"line\\$x" (escaped in the quotes, then the backslashes doubled).
expected="Exec=\"$scratch/mes programmes/tessa\\\\\"line\\\\\$x\" %f"
check "entry written" test -f "$entry"
check "program quoted in Exec" grep -qxF -- "$expected" "$entry"
check "drawings' type named" grep -qx 'MimeType=application/x-tessaline-drawing;' "$entry"
check "MIME type installed" test -f "$XDG_DATA_HOME/mime/packages/tessaline.xml"
check "icon installed" test -f "$XDG_DATA_HOME/icons/hicolor/48x48/apps/tessaline.xpm"
if command -v update-mime-database >/dev/null; then
  check "*.tsl known to the MIME database" grep -q 'application/x-tessaline-drawing:\*.tsl' "$XDG_DATA_HOME/mime/globs2"
fi
if command -v desktop-file-validate >/dev/null; then
  check "entry valid" desktop-file-validate "$entry"
fi
echo "$((failed == 0 ? 1 : 0)) passed, $((failed == 0 ? 0 : 1)) failed"
exit $((failed == 0 ? 0 : 1))
