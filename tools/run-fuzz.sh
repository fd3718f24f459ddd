#!/usr/bin/env bash
# Runs every fuzz target for a bounded time each and fails on any crash,
# sanitizer report, leak or broken rule of a target: decode_draft_fuzz (the
# draft decoder and encoder), draw_draft_fuzz (accepted drafts drawn at
# several zoom levels, front and back, from the left and the right),
# read_wif_fuzz (the WIF reader and writer) and read_pcl_pages_fuzz (the
# reader of print jobs and the PDF document made from what it accepts).
#
#   tools/run-fuzz.sh [TEST_BUILD_DIR]
#
# TEST_BUILD_DIR is a build of the test suite (default: build); its
# draft_file_test writes the seed drafts, which the draft targets start from,
# and its wif_test the seed WIF texts of the WIF target. The
# targets are built with clang in TAVELIN_FUZZ_BUILD (default: build-fuzz)
# and each runs for TAVELIN_FUZZ_SECONDS (default: 60) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

test_build=${1:-build}
fuzz_build=${TAVELIN_FUZZ_BUILD:-build-fuzz}
seconds=${TAVELIN_FUZZ_SECONDS:-60}

bash tools/install-deps.sh

targets=(decode_draft_fuzz draw_draft_fuzz read_wif_fuzz read_pcl_pages_fuzz)

echo "== fuzz targets: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DTAVELIN_FUZZ=ON \
  -DTAVELIN_WINDOW=OFF -DTAVELIN_TESTS=OFF -DTAVELIN_BENCH=OFF
cmake --build "$fuzz_build" -j2 --target "${targets[@]}"
fuzz_dir=$(cd "$fuzz_build" && pwd)

echo "== seed drafts written by the test suite"
cmake -S . -B "$test_build"
cmake --build "$test_build" -j2 --target draft_file_test wif_test
rm -rf "$fuzz_dir/seeds" "$fuzz_dir/wif-seeds"
mkdir -p "$fuzz_dir/seeds" "$fuzz_dir/wif-seeds"
TAVELIN_SEED_CORPUS="$fuzz_dir/seeds" "$test_build/draft_file_test" --gtest_filter='DraftFileTest.SeedDraftsReadBack'
TAVELIN_WIF_SEED_CORPUS="$fuzz_dir/wif-seeds" "$test_build/wif_test" --gtest_filter='WifSamples.SeedTextsRead'
for seed_dir in seeds wif-seeds; do
  if [ "$(find "$fuzz_dir/$seed_dir" -type f | wc -l)" -eq 0 ]; then
    echo "run-fuzz: the test suite wrote no files into $seed_dir" >&2
    exit 1
  fi
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  seed_dir=seeds
  if [ "$target" = read_wif_fuzz ]; then seed_dir=wif-seeds; fi
  seed_count=$(find "$fuzz_dir/$seed_dir" -type f | wc -l)
  echo "== $target for ${seconds} s from ${seed_count} seeds"
  log="$fuzz_dir/$target.log"
  mkdir -p "$fuzz_dir/corpus-$target"
  status=0
  # New inputs go to corpus-TARGET/, the seeds stay as the test suite wrote
  # them; a failing input is kept as TARGET-crash-* beside the log.
  "$fuzz_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$fuzz_dir/$target-" "$fuzz_dir/corpus-$target" "$fuzz_dir/$seed_dir" \
    >"$log" 2>&1 || status=$?
  tail -n 30 "$log"
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)" "$log"; then
    echo "run-fuzz: $target failed (status $status); see $log" >&2
    exit 1
  fi
  echo "run-fuzz: $target: no crash and no sanitizer report in ${seconds} s"
done
