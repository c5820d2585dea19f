#!/usr/bin/env bash
# Sets everything up and runs every test: the whole suite, the Debian package
# (built, checked, installed, started and removed), the storage tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the replay of the
# fuzzers' corpora.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

cmake --preset default
cmake --build build -j "$jobs"
# The print test prints through a real queue of the scheduler.
scripts/print-queue.sh Tiravo-PDF
TIRAVO_PRINT_QUEUE=Tiravo-PDF ctest --test-dir build --output-on-failure -j "$jobs" -LE a11y
# Played by ear through the real screen reader, one part at a time: a part that
# Orca answered too late on a loaded machine is played again, up to three times.
ctest --test-dir build --output-on-failure -L a11y --repeat until-pass:3
scripts/test-package.sh build

cmake --preset sanitize
cmake --build build-sanitize -j "$jobs" --target sanitize_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L 'storage|platform'
# The game's window suites: Qt keeps a few bytes to the end, so no leak check.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L game -LE 'storage|platform'

cmake --preset fuzz
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build-fuzz --output-on-failure -L fuzz
