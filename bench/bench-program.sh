# Sourced by the benches that time a small program against the library.
#
#   build_bench NAME SOURCE BUILD_DIR
#
# compiles SOURCE against BUILD_DIR/libgnsslib.a into "$work/bench", where
# $work is a temporary folder (named after NAME) removed when the script
# exits.
build_bench() {
  local name="$1" source="$2" build="$3"
  local lib="$build/libgnsslib.a"
  [ -f "$lib" ] || { echo "library not found at $lib (build gnsslib first)" >&2; exit 1; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  g++ -std=c++17 -O2 -Wall -Wextra -I"$root/INCLUDE" "$source" "$lib" -o "$work/bench"
}
