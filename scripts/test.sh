#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Fails as soon as a build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
