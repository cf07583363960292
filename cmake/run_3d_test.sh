#!/bin/sh
# Runs a 3D test executable. LeakSanitizer's own thread suspension at exit
# crashes now and then after Mesa's GL work ("LeakSanitizer has encountered a
# fatal error", no leak and no failed test reported): then the executable runs
# once more. Any other failure stands.
log=$(mktemp)
"$@" > "$log" 2>&1
rc=$?
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" \
    && ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log" && ! grep -q "^\[  FAILED  \]" "$log"; then
  rm -f "$log"
  echo "LeakSanitizer's thread suspension crashed at exit; running once more"
  exec "$@"
fi
cat "$log"
rm -f "$log"
exit "$rc"
