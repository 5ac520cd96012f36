# Sourced by the test scripts: steps that all run, whatever fails, and one verdict at the end.

failed_steps=()

# step NAME COMMAND...: runs the command; a failure is remembered, not fatal.
step() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed_steps+=("$name")
}

# Lists the failed steps and exits 1 if there were any.
end_of_steps() {
  if [ ${#failed_steps[@]} -gt 0 ]; then
    echo "== FAILED: ${#failed_steps[@]} step(s)" >&2
    printf '   %s\n' "${failed_steps[@]}" >&2
    exit 1
  fi
  echo "== every step passed"
}

# run_ctest BUILD_DIR: the whole CTest suite on Qt's offscreen platform, with the output of
# every test that failed and of every test that was skipped (which ctest does not show).
run_ctest() {
  local dir=$1 summary status=0
  summary=$(mktemp)
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") | tee "$summary" ||
    status=$?
  sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$summary" | while read -r name; do
    echo "-- why $name was skipped:"
    awk -v start="\"$name\" start time:" '
      index($0, start) == 1 { inside = 1; next }
      inside && /^<end of output>$/ { exit }
      inside && seen { print "   " $0 }
      inside && /^-+$/ { seen = 1 }' "$dir/Testing/Temporary/LastTest.log"
  done
  rm -f "$summary"
  return $status
}
