#!/usr/bin/env bash
# Installs what is missing, builds the program and what it needs beside it
# (its report template, its help document, the sample files), and starts it.
# The tests and benchmarks are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset programme
exec build/dev/bin/UlboDuBelsor "$@"
