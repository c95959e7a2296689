#!/usr/bin/env bash
# The desktop entries of chartpin and glidex pass desktop-file-validate with
# nothing to say, and the icons they name are well-formed SVG files. Skips
# (exit 77) with a message where desktop-file-validate is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
desktop="$here/../../desktop"
fail=0
for icon in chartpin glidex; do
  python3 -c "import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); sys.exit(0 if r.tag.endswith('svg') else 1)" \
    "$desktop/$icon.svg" || { echo "FAIL: $icon.svg is not an SVG file"; fail=1; }
  grep -qx "Icon=$icon" "$desktop/$icon.desktop" || { echo "FAIL: $icon.desktop does not name its icon"; fail=1; }
  grep -q "^Exec=$icon\b" "$desktop/$icon.desktop" || { echo "FAIL: $icon.desktop does not start $icon"; fail=1; }
done
if ! command -v desktop-file-validate >/dev/null; then
  echo "skipped: desktop-file-validate is not installed (package desktop-file-utils)"
  [ $fail -eq 0 ] && exit 77
  exit 1
fi
for entry in "$desktop/chartpin.desktop" "$desktop/glidex.desktop"; do
  out=$(desktop-file-validate "$entry" 2>&1); rc=$?
  if [ $rc -ne 0 ] || [ -n "$out" ]; then
    echo "FAIL: $(basename "$entry"): $out"
    fail=1
  fi
done
exit $fail
