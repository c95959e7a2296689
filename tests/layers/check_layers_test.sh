#!/usr/bin/env bash
# The layer check on the source tree, and on a small tree whose includes run
# the wrong way: each wrong include is named with its file and line, the
# right ones are not, and the check fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
checker="$here/../../tools/check_layers.py"
fail=0
python3 "$checker" "$here/../../src" || { echo "FAIL: the source tree breaks the layer rule"; fail=1; }

out=$(python3 "$checker" "$here/wrong_tree/src" 2>&1); rc=$?
[ $rc -eq 1 ] || { echo "FAIL: the wrong tree passed (exit $rc)"; fail=1; }
expect=(
  "navmath/course.cpp:2: 'navmath' may not include \"display/map_frame.h\""
  "gps/reader.cpp:1: Qt header <QString> in the Qt-free module 'gps'"
  "gps/reader.cpp:2: 'gps' may not include \"navigation/nav_progress.h\""
  "display/ui/view.cpp:2: 'display/ui' may not include \"shell/ui/main_window.h\""
)
for e in "${expect[@]}"; do
  grep -qF "$e" <<<"$out" || { echo "FAIL: not reported: $e"; fail=1; }
done
for ok in "gps/reader.cpp:3" "display/ui/view.cpp:1" "display/ui/view.cpp:3" "navmath/course.cpp:1"; do
  grep -qF "$ok:" <<<"$out" && { echo "FAIL: a sound include was reported: $ok"; fail=1; }
done
exit $fail
