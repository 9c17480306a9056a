#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Arguments go to the game: try --help.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")

"$root/tools/setup" play
"$root/tools/build" release pondero
echo "== Starting Pondero"
exec "$root/build/release/pondero" "$@"
