#!/bin/sh
# Runs a 3D test executable. LeakSanitizer's own thread suspension at exit
# crashes now and then after Mesa's GL work ("LeakSanitizer has encountered a
# fatal error", no leak and no failed test reported): then the executable runs
# again, at most three times in all. Any other failure stands.
log=$(mktemp)
attempt=1
while :; do
  "$@" > "$log" 2>&1
  rc=$?
  if [ "$rc" -ne 0 ] && [ "$attempt" -lt 3 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" \
      && ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log" && ! grep -q "^\[  FAILED  \]" "$log"; then
    echo "LeakSanitizer's thread suspension crashed at exit; running once more"
    attempt=$((attempt + 1))
    continue
  fi
  break
done
cat "$log"
rm -f "$log"
exit "$rc"
