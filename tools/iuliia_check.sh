#!/usr/bin/env bash
# Cross-check of the schemes with context tables against the iuliia npm package (MIT), used
# only as a test oracle: installed into the build folder, never into the project. Fails, naming
# it, when node or npm is missing. Usage: tools/iuliia_check.sh [build folder] (ctest -L iuliia)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
for tool in node npm; do
  command -v "$tool" >/dev/null ||
    { echo "iuliia_check.sh: $tool is missing (Debian: nodejs, and npm where it is a package of its own)" >&2; exit 1; }
done
[ -x "$build/bukvaritsa-cli" ] || { echo "iuliia_check.sh: $build/bukvaritsa-cli is not built" >&2; exit 1; }
oracle="$build/iuliia-oracle"
if [ ! -f "$oracle/node_modules/iuliia/package.json" ]; then
  mkdir -p "$oracle"
  npm install --prefix "$oracle" --no-audit --no-fund --no-save --silent iuliia@0.8.2 </dev/null
fi
node tools/iuliia_check.mjs "$build/bukvaritsa-cli" "$oracle/node_modules/iuliia" \
  tests/data/oracle_words.txt tests/data/oracle_prose.txt
