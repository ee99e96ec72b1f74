#!/usr/bin/env bash
# Installs what the project needs, builds everything and starts the standalone editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -x build/standalone/zandrel ]; then
  exec build/standalone/zandrel "$@"
fi
echo "Built. The standalone program is not there yet; the deliverables are:"
find build -maxdepth 3 \( -name 'libZandrelVST*.so' -o -name 'ZandrelVST*.so' -o -name zandrel \) -type f | sed 's/^/  /'
