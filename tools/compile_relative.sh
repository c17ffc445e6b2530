#!/usr/bin/env bash
# A compiler launcher: runs the compiler command with the source folder's path written
# relative to the folder where it runs (the build folder). A clang binary keeps the paths
# that it was given in the sanitizers' source locations and type names (a lambda's name
# says where it stands), which no prefix map reaches; relative ones make two clones at
# different paths build the same bytes.
# Usage: compile_relative.sh SOURCE_DIR COMPILER ARGUMENTS...
set -euo pipefail
source=$1
shift
relative=$(realpath --relative-to=. "$source")
args=()
for arg in "$@"; do
  arg=${arg//"$source/"/"$relative/"}
  [ "$arg" != "${arg%"$source"}" ] && arg="${arg%"$source"}$relative"   # -I/the/source
  args+=("$arg")
done
exec "${args[@]}"
