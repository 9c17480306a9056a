#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test and check. Arguments go to
# ctest: `./test.sh -R levels/012` plays one level, `./test.sh -R lint` runs the checks alone.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/setup test
tools/build check
echo "== Running the tests, the play scripts and the format, include-order and content checks"
exec ctest --preset check --parallel "$(nproc)" --no-label-summary "$@"
