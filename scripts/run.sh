#!/usr/bin/env bash
# Installs what the project needs, builds everything and starts the standalone editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
exec build/standalone/zandrel "$@"
