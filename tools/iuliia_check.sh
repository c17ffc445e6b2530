#!/usr/bin/env bash
# Cross-check of the schemes with context tables against the iuliia npm package (MIT), used
# only as a test oracle: installed into the build folder, never into the project. Skips with a
# message when node or npm is missing. Usage: tools/iuliia_check.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "iuliia cross-check skipped: node and npm are not installed"
  exit 0
fi
oracle="$build/iuliia-oracle"
if [ ! -f "$oracle/node_modules/iuliia/package.json" ]; then
  mkdir -p "$oracle"
  npm install --prefix "$oracle" --no-audit --no-fund --no-save --silent iuliia@0.8.2 </dev/null
fi
node tools/iuliia_check.mjs "$build/bukvaritsa-cli" "$oracle/node_modules/iuliia" \
  tests/data/oracle_words.txt tests/data/oracle_prose.txt
