#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when they are missing.
# Usage: tools/install_deps.sh [core|all|measure]   (core: native build and tests; all: also
# the Windows cross build and Wine; measure: core and what the measurement scripts in tools/measure/
# use, which no test needs)
set -euo pipefail

core_packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev googletest libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libicu-dev
  fortunes-ru nodejs
  aspell aspell-ru wamerican python3 time bc
  # the Russian text and word lists the reading by words learns from (tools/gen/training_text.py)
  manpages-ru aptitude-doc-ru debian-faq-ru libreoffice-help-ru libreoffice-l10n-ru
  mueller7-dict dict-freedict-eng-rus
)
windows_packages=(
  g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool x11-apps
  imagemagick icoutils xclip xsel openbox
  nsis fonts-urw-base35 fonts-symbola fonts-droid-fallback
)
measure_packages=(hyperfine time python3)

wanted=("${core_packages[@]}")
case "${1:-core}" in
  all) wanted+=("${windows_packages[@]}") ;;
  measure) wanted+=("${measure_packages[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# npm comes with some builds of the nodejs package, and is a package of its own in Debian's.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq </dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
