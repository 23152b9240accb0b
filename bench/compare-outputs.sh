# Shared by bench/compare-reports.sh and bench/compare-kolmir.sh (sourced,
# not run): the comparison of the output files of two builds.
#
#   compare_outputs NAME   compares every file in $work/NAME/old and
#                          $work/NAME/new: reports and logs with the date and
#                          the elapsed seconds masked, binary residual files
#                          value by value (bench/compare-resfiles.py: the same
#                          records, residuals within 1e-9 m, since 80-bit
#                          values may move in their last bits without any
#                          printed digit), every other file byte by byte.
#                          Prints one line a case; sets failed=1 on a
#                          difference.
#   take_builds OLD NEW    sets old and new to the absolute paths of the two
#                          executables, or exits 2 naming one that is none.

take_builds() {
  local exe
  old="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  new="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  for exe in "$old" "$new"; do [ -x "$exe" ] || { echo "not an executable: $exe" >&2; exit 2; }; done
}

# Date of the run and elapsed seconds are the only texts allowed to differ.
mask() {
  sed -E -e 's/DATE: [0-9]{4}-[0-9]{2}-[0-9]{2} +[0-9:]+/DATE: <masked>/' \
         -e 's/\[[0-9]+\.[0-9]+ s\]/[<masked> s]/g' "$1"
}

compare_outputs() {
  local name="$1" f diffs=0 verdict
  local old_dir="$work/$name/old" new_dir="$work/$name/new"
  for f in $( (cd "$old_dir" && ls; cd "$new_dir" && ls) | sort -u); do
    if [ ! -e "$old_dir/$f" ] || [ ! -e "$new_dir/$f" ]; then
      echo "$name: $f written by one build only"; diffs=1; continue
    fi
    case "$f" in
      report.txt|log.txt)
        cmp -s <(mask "$old_dir/$f") <(mask "$new_dir/$f") || { echo "$name: $f differs"; diffs=1; } ;;
      residuals.bin)
        if ! cmp -s "$old_dir/$f" "$new_dir/$f"; then
          if verdict="$("$root/bench/compare-resfiles.py" "$old_dir/$f" "$new_dir/$f")"; then
            echo "$name: $f within tolerance: $verdict"
          else
            echo "$name: $f differs: $verdict"; diffs=1
          fi
        fi ;;
      *)
        cmp -s "$old_dir/$f" "$new_dir/$f" || { echo "$name: $f differs"; diffs=1; } ;;
    esac
  done
  if [ $diffs -eq 0 ]; then
    echo "$name: identical ($(cd "$new_dir" && ls | tr '\n' ' '))"
  else
    failed=1
    diff <(mask "$old_dir/report.txt") <(mask "$new_dir/report.txt") | head -20 || true
  fi
}
