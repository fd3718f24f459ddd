#!/usr/bin/env bash
# Runs every fuzz target for a bounded time each and fails on any crash,
# sanitizer report, leak or broken rule of a target: decode_draft_fuzz (the
# draft decoder and encoder), draw_draft_fuzz (accepted drafts drawn at
# several zoom levels, front and back, from the left and the right),
# read_wif_fuzz (the WIF reader and writer), read_pcl_pages_fuzz (the
# reader of print jobs and the PDF document made from what it accepts) and
# print_job_fuzz (accepted drafts printed through the whole Print command,
# the job read back by the reader of print jobs).
#
#   tools/run-fuzz.sh [TEST_BUILD_DIR]
#
# TEST_BUILD_DIR is a build of the test suite (default: build); its
# draft_tests writes the seed drafts, which the draft targets start from,
# and the seed WIF texts of the WIF target; the draft targets
# also start from the real drafts kept in fuzz/seeds/, and the WIF target
# from the same drafts as WIF files in fuzz/wif-seeds/. Every target also
# replays its corpus kept in fuzz/corpus/TARGET/: the inputs of the runs at
# depth, merged down to those that reach something new. The targets are built
# with clang in TAVELIN_FUZZ_BUILD (default: build-fuzz) and each runs for
# TAVELIN_FUZZ_SECONDS (default: 30) seconds, under three minutes in all.
#
# A run at depth instead gives each target a number of executions, and may
# name the targets to run; the inputs found stay in
# TAVELIN_FUZZ_BUILD/corpus-TARGET, so a later run goes on from them:
#
#   TAVELIN_FUZZ_RUNS=10000000 TAVELIN_FUZZ_TARGETS="decode_draft_fuzz" tools/run-fuzz.sh
#
# They can then be merged into the kept corpus; naming the kept corpus first
# brings in only the inputs that reach something new:
#
#   build-fuzz/TARGET -merge=1 fuzz/corpus/TARGET build-fuzz/corpus-TARGET
set -euo pipefail
cd "$(dirname "$0")/.."

test_build=${1:-build}
fuzz_build=${TAVELIN_FUZZ_BUILD:-build-fuzz}
seconds=${TAVELIN_FUZZ_SECONDS:-30}
runs=${TAVELIN_FUZZ_RUNS:-}

bash tools/install-deps.sh

read -r -a targets <<<"${TAVELIN_FUZZ_TARGETS:-decode_draft_fuzz draw_draft_fuzz read_wif_fuzz read_pcl_pages_fuzz print_job_fuzz}"
if [ -n "$runs" ]; then
  limit=(-runs="$runs")
  extent="$runs executions"
else
  limit=(-max_total_time="$seconds")
  extent="${seconds} s"
fi

echo "== fuzz targets: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DTAVELIN_FUZZ=ON \
  -DTAVELIN_WINDOW=OFF -DTAVELIN_TESTS=OFF -DTAVELIN_BENCH=OFF
cmake --build "$fuzz_build" -j2 --target "${targets[@]}"
fuzz_dir=$(cd "$fuzz_build" && pwd)

echo "== seed drafts written by the test suite"
cmake -S . -B "$test_build"
cmake --build "$test_build" -j2 --target draft_tests
rm -rf "$fuzz_dir/seeds" "$fuzz_dir/wif-seeds"
mkdir -p "$fuzz_dir/seeds" "$fuzz_dir/wif-seeds"
TAVELIN_SEED_CORPUS="$fuzz_dir/seeds" "$test_build/draft_tests" --gtest_filter='DraftFileTest.SeedDraftsReadBack'
TAVELIN_WIF_SEED_CORPUS="$fuzz_dir/wif-seeds" "$test_build/draft_tests" --gtest_filter='WifSamples.SeedTextsRead'
for seed_dir in seeds wif-seeds; do
  if [ "$(find "$fuzz_dir/$seed_dir" -type f | wc -l)" -eq 0 ]; then
    echo "run-fuzz: the test suite wrote no files into $seed_dir" >&2
    exit 1
  fi
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# Without AddressSanitizer's allocator, the C library would hand the blocks of
# each input's pages and documents back to the system and fault them in
# again on the next input; that was most of a run's time.
export GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912:glibc.malloc.top_pad=67108864:glibc.malloc.mmap_threshold=536870912
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  seed_dirs=("$fuzz_dir/seeds" "$PWD/fuzz/seeds")
  if [ "$target" = read_wif_fuzz ]; then seed_dirs=("$fuzz_dir/wif-seeds" "$PWD/fuzz/wif-seeds"); fi
  seed_dirs+=("$PWD/fuzz/corpus/$target")
  seed_count=$(find "${seed_dirs[@]}" -type f | wc -l)
  echo "== $target for $extent from ${seed_count} seeds"
  log="$fuzz_dir/$target.log"
  mkdir -p "$fuzz_dir/corpus-$target"
  status=0
  # New inputs go to corpus-TARGET/; the seeds and the kept corpus stay as
  # they are. A failing input is kept as TARGET-crash-* beside the log.
  "$fuzz_dir/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$fuzz_dir/$target-" "$fuzz_dir/corpus-$target" "${seed_dirs[@]}" \
    >"$log" 2>&1 || status=$?
  tail -n 30 "$log"
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)" "$log"; then
    echo "run-fuzz: $target failed (status $status); see $log" >&2
    exit 1
  fi
  echo "run-fuzz: $target: no crash and no sanitizer report in $extent"
done
