#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# the normal build and the AddressSanitizer + UndefinedBehaviorSanitizer build; then each fuzz
# target for 20 seconds from its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --workflow --preset default
cmake --workflow --preset asan
bash scripts/fuzz.sh --check 20
