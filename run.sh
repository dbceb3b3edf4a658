#!/usr/bin/env bash
# Installs what is missing, builds a Release build of quorvanta and
# quorvanta-cli (build/release) and starts the window program.
# Arguments are passed on to the program (for example: ./run.sh --home /tmp/qv).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target quorvanta quorvanta-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display found; start it under a virtual one with: xvfb-run -a ./run.sh $*"
  exit 1
fi
exec build/release/ui/quorvanta "$@"
