#!/usr/bin/env bash
# Builds the Windows program and starts it.
#   On Windows (an MSYS2 or Git Bash shell): builds with the MinGW compiler found in PATH,
#     unless build-win/bukvaritsa.exe exists already, and starts it.
#   On Linux with a display ($DISPLAY): installs the missing Debian packages, cross-builds
#     with MinGW-w64 and runs the program under Wine until its window is closed.
#   On Linux without a display: the same, but in a virtual display (Xvfb) with a window
#     manager; it saves a screenshot of the window, says where, and ends the program.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
build=$root/build-win
exe=$build/bukvaritsa.exe

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    if [ ! -f "$exe" ]; then
      command -v cmake >/dev/null || { echo "run.sh: cmake is needed to build (MSYS2: pacman -S mingw-w64-x86_64-cmake)" >&2; exit 1; }
      generator=()
      command -v ninja >/dev/null && generator=(-G Ninja)
      # No GoogleTest sources here: the program alone.
      cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUKVARITSA_GUI_TESTS=OFF
      cmake --build "$build" --target bukvaritsa -j2
    fi
    echo "Starting $exe"
    "$exe" &
    disown || true
    exit 0
    ;;
esac

tools/install_deps.sh all

echo "== building bukvaritsa.exe in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-posix.cmake" >/dev/null
cmake --build "$build" --target bukvaritsa wintool -j2

export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}               # no fixme noise, no "wine32 is missing" hint
export WINEDLLOVERRIDES="mscoree,mshtml="         # no Mono or Gecko install dialogs
export LANG=C.UTF-8

if [ -n "${DISPLAY:-}" ]; then
  echo "== starting bukvaritsa.exe under Wine (close its window to end)"
  exec wine "$exe"
fi

# No display: a virtual one, with a throw-away Wine prefix of its own in the checkout
# (not the tests' .wine-test), so that no wineserver of another display is involved and
# ending this one ends nothing else.
export WINEPREFIX=${RUN_WINEPREFIX:-$root/.wine-run}
shot=$build/bukvaritsa-screenshot.png
work=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=
finish() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== making the Wine prefix $WINEPREFIX"
  timeout 600 wineboot -i >/dev/null 2>&1 || true
  timeout 300 wineserver -w || true
fi
timeout 30 wineserver -k >/dev/null 2>&1 || true
tools/wine/wine_fonts.sh || echo "run.sh: the fonts could not be set up; Wine draws its own" >&2

echo "== no display: starting a virtual one (Xvfb) with openbox"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display")
openbox >/dev/null 2>&1 &
wm_pid=$!

wine "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
wintool=(timeout 60 wine "$build/wintool.exe")
main=class=BukvaritsaNativeWindow
if ! "${wintool[@]}" wait "$main" 60 >/dev/null; then
  echo "run.sh: the window did not appear within 60 s" >&2
  exit 1
fi
sleep 1   # let the first paint land
read -r x y w h < <("${wintool[@]}" rect "$main" 0)
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "The program ran in a virtual display; screenshot of its window: $shot"
"${wintool[@]}" close "$main" >/dev/null || true
for _ in $(seq 150); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "run.sh: the program did not end on WM_CLOSE; stopping it" >&2
else
  app_pid=
  echo "The program has ended."
fi
