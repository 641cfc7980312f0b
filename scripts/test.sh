#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite three times: the normal
# build, the AddressSanitizer + UndefinedBehaviorSanitizer build and the release build (which also
# checks its installed tree); runs the threaded units under ThreadSanitizer; then builds and
# checks the .deb, and runs each fuzz target for 20 seconds from its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --workflow --preset default
cmake --workflow --preset asan
cmake --workflow --preset release
# The units that code or write on worker threads (GIF bands, the batch's pool, file placing),
# under ThreadSanitizer. Their tests start programs (barcodegen, cupsd) through QProcess while
# threads of their own run, a child the sanitizer would otherwise end before its exec.
cmake --preset tsan >/dev/null
cmake --build --preset tsan
tsan="halt_on_error=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp"
for t in test_gif test_cli test_files; do
  TSAN_OPTIONS="$tsan" build/tsan/tests/$t --gtest_brief=1 &
done
for t in test_gif test_cli test_files; do wait -n; done
bash scripts/package.sh

# A packager's plain build: tests and benchmarks off, so none of their packages may be looked for.
cmake -S . -B build/packager -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DBCG_BUILD_TESTS=OFF -DBCG_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZXing=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build/packager
bash scripts/fuzz.sh --check 20
echo "All builds, tests and package checks passed."
