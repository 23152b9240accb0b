# Shared by the run-*.sh benches (sourced, not run): the program to time,
# and one timed run of it with its verbose log, printing the moment each step
# started (its first line in the log), the wall-clock seconds and the peak
# memory.
#
#   program_path NAME PATH              the absolute path of executable PATH,
#                                       or an exit naming NAME when it is none.
#   timed_run PROGRAM EXE DIR ARGS...   runs EXE ARGS -v -woreport.txt in DIR;
#                                       PROGRAM is the name the log lines carry.
# Returns the program's exit status; DIR keeps report.txt, steps.txt, time.txt.

timed_run() {
  local prog="$1" exe="$2" dir="$3"; shift 3
  mkdir -p "$dir"
  local t0=$EPOCHREALTIME rc=0
  (
    cd "$dir"
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -v -o time.txt "$exe" "$@" -v -woreport.txt
    else
      "$exe" "$@" -v -woreport.txt
    fi
  ) 2> >(
    declare -A seen=()
    while IFS= read -r line; do
      if [[ $line =~ $prog::([A-Za-z0-9]+)\( ]]; then
        step=${BASH_REMATCH[1]}
        if [ -z "${seen[$step]:-}" ]; then
          seen[$step]=1
          printf '%s %s\n' "$EPOCHREALTIME" "$step" >> "$dir/steps.txt"
        fi
      fi
    done
  ) || rc=$?
  local t1=$EPOCHREALTIME
  wait  # the log reader
  if [ $rc -ne 0 ]; then
    echo "   $prog ended with status $rc"
    return $rc
  fi
  awk -v t0="$t0" '{ printf "   %8.3f s  %s\n", $1 - t0, $2 }' "$dir/steps.txt" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "   seconds: %.3f\n", b - a }'
  if [ -f "$dir/time.txt" ]; then
    awk -F': ' '/Maximum resident set size/ { printf "   peak memory: %.1f MB\n", $2 / 1024 }' "$dir/time.txt"
  else
    echo "   peak memory: not measured (/usr/bin/time missing)"
  fi
}

program_path() {
  [ -x "$2" ] || { echo "$1 not found at $2 (build it first, or name it)" >&2; exit 1; }
  echo "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
}
