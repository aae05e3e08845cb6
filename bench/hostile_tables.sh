#!/usr/bin/env bash
# The stages tables of bench_hostile, this tree's and an older tree's, each
# run pinned to two cores:
#   bench/hostile_tables.sh BENCH_BIN [BEFORE_BIN [CORES [WORD]]]
# BENCH_BIN: this tree's bin folder of the optimised build with the
# benchmarks (bench_hostile, orvplayer, default.bin); BEFORE_BIN: the older
# tree's (orv_write_game_files, Orvane, orvplayer, default.bin; its
# bench_hostile, built from the older tree with this tree's bench folder,
# which opens the item windows; and orv_bench_save: a program built against
# its core that opens the file given, saves it to a new file, opens that
# and compares, printing "@saved" or "@failed WHY", such as a script that
# runs its bench_hostile's "--stage save"); CORES: the pair to pin to
# (default 6,7); WORD: only the shapes whose names hold it. Each table goes
# to a file of its own beside the standard output, whatever came of it.
# The status is this tree's bench_hostile's: 1 when a stage missed its
# targets. The older tree's misses are what the table is for; its status
# reaches the caller only when it is something else (it failed to run); a
# BEFORE_BIN without one of its programs ends the script at once with 2.
set -euo pipefail
bench_bin=${1:?usage: $0 BENCH_BIN [BEFORE_BIN [CORES [WORD]]]}
before_bin=${2:-}
cores=${3:-6,7}
word=${4:-}
if [ -n "$before_bin" ]; then
  for program in orv_write_game_files Orvane orvplayer default.bin orv_bench_save bench_hostile; do
    [ -e "$before_bin/$program" ] || { echo "$0: $before_bin holds no $program" >&2; exit 2; }
  done
fi
status=0
taskset -c "$cores" "$bench_bin/bench_hostile" --tables ${word:+"$word"} | tee hostile_after.md || status=$?
if [ -n "$before_bin" ]; then
  before=0
  taskset -c "$cores" "$bench_bin/bench_hostile" --tables --before "$before_bin" ${word:+"$word"} | tee hostile_before.md ||
    before=$?
  if [ "$before" -gt 1 ] && [ "$status" -eq 0 ]; then status=$before; fi
fi
exit "$status"
