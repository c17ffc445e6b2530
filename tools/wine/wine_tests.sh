#!/usr/bin/env bash
# The Windows half of the tests, in steps that ctest runs one by one (ctest -L wine; the
# suite's cmake/suite.cmake) or that this script runs all in order when given none:
#   build    cross-builds the program, its GUI tests and its packages (MinGW-w64, CPack)
#   prefix   makes the Wine prefix, with the fonts that the window expects
#   files    checks the built files: system DLLs only, subsystems, icon group, manifest, version
#   install  installs and uninstalls the packages (tools/wine/wine_install_test.sh, its own prefix)
#   cli      bukvaritsa-cli.exe under Wine (and tools/wine/wine_cli_tests.sh)
#   gui      the GUI tests, gui_tests.exe through ctest under Wine
#   scales   the layout tests again at 120, 144 and 192 DPI, and on a 1366x768 screen
#   e2e      the end-to-end script tools/wine/wine_e2e.sh
#   hotkeys  tools/wine/wine_hotkeys.sh: the hotkeys on notepad's selection, the tray, one copy
#   timings  tools/wine/wine_timings.sh: the keystroke and paste times, printed and not judged
# The last six run in a virtual X display with a window manager (tools/wine/wine_lib.sh).
#
# Environment (all optional):
#   BUILD_WIN_DIR  cross build folder (default: build-win in the checkout)
#   WINEPREFIX     Wine prefix (default: .wine-test in the checkout)
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir)
export BUILD_WIN_DIR=$build
wine_setup

failures=()
fail() { echo "FAIL: $*" >&2; failures+=("$*"); }
skipped=()   # what was not done, and why: the status 77, which ctest reports as skipped
skip() { echo "SKIPPED: $*" >&2; skipped+=("$*"); }
pass() { echo "ok:   $*"; }

step_build() {
  tools/install_deps.sh all
  echo "== cross build in $build"
  timeout 600 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-posix.cmake" >/dev/null
  timeout 3600 nice -n 10 cmake --build "$build" -j2
  echo "== packages (CPack: zip and NSIS installer)"
  timeout 600 cmake --build "$build" --target package >/dev/null || fail "the packages could not be built"
}

step_prefix() {
  need_commands wine wineboot wineserver
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== making the Wine prefix $WINEPREFIX"
    timeout 600 wineboot -i >/dev/null 2>&1 || true
    timeout 300 wineserver -w || true
    [ -f "$WINEPREFIX/system.reg" ] || { fail "the Wine prefix could not be made"; return; }
  fi
  # The prefix was made without a display; a wineserver left from that would keep later
  # windows from being created.
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  # Segoe UI's widths and the symbols' glyphs, so that the window looks as on Windows.
  tools/wine/wine_fonts.sh || fail "the fonts could not be set up in $WINEPREFIX"
}

step_files() {
  objdump=x86_64-w64-mingw32-objdump
  # Only DLLs that every Windows system has: no MinGW runtime beside the program.
  system_dlls='^(KERNEL32|USER32|GDI32|msvcrt|ADVAPI32|SHELL32|ole32|COMCTL32)\.dll$'
  check_imports() {   # file
    local dlls bad
    dlls=$($objdump -p "$1" | sed -n 's/^\s*DLL Name: //p')
    bad=$(printf '%s\n' "$dlls" | grep -Eiv "$system_dlls" || true)
    if [ -z "$dlls" ]; then
      fail "$(basename "$1"): no imports found by objdump"
    elif [ -n "$bad" ]; then
      fail "$(basename "$1") needs non-system DLLs: $(echo $bad)"
    else
      pass "$(basename "$1") imports only system DLLs: $(echo $dlls)"
    fi
  }
  check_subsystem() {   # file number name
    local line
    line=$($objdump -p "$1" | grep '^Subsystem' || true)
    if grep -Eq "^Subsystem\s+0000000$2\b" <<<"$line"; then
      pass "$(basename "$1") has the $3 subsystem"
    else
      fail "$(basename "$1") is not of the $3 subsystem: $line"
    fi
  }

  echo "== checks of the built files"
  exe=$build/bukvaritsa.exe
  check_imports "$exe"
  check_subsystem "$exe" 2 "Windows GUI"
  resources=$(wrestool -l "$exe")
  if [ "$(grep -c -- '--type=3 ' <<<"$resources")" = 6 ] && grep -q -- '--type=14 --name=1 --language=1033' <<<"$resources"; then
    pass "icon group 1 with six icons"
  else
    fail "the icon resources are not six icons in group 1 (language 1033):"$'\n'"$resources"
  fi
  other=$(grep -v -- '--language=1033 ' <<<"$resources" || true)
  [ -z "$other" ] || fail "resources in a language other than 1033:"$'\n'"$other"
  work=$(mktemp -d)
  wrestool -x --type=14 --name=1 "$exe" >"$work/group.ico"
  listing=$(icotool -l "$work/group.ico")
  sizes=$(sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/p' <<<"$listing" | sort -n | tr '\n' ' ')
  if [ "$sizes" = "16x16 32x32 48x48 64x64 128x128 256x256 " ]; then
    pass "the six icon sizes in 32 bits: $sizes"
  else
    fail "icon sizes or depths are wrong:"$'\n'"$listing"
  fi
  # Each icon resource must be the matching image of res/app.ico, byte for byte, and a PNG.
  same=0 png=0
  for n in 1 2 3 4 5 6; do
    wrestool -x --raw --type=3 --name=$n "$exe" >"$work/res-$n"
    read -r size offset < <(od -An -tu4 -j $((6 + 16 * (n - 1) + 8)) -N 8 res/app.ico)
    dd if=res/app.ico of="$work/ico-$n" bs=1 skip="$offset" count="$size" status=none
    cmp -s "$work/res-$n" "$work/ico-$n" && same=$((same + 1))
    [ "$(od -An -tx1 -N 8 "$work/res-$n" | tr -d ' \n')" = 89504e470d0a1a0a ] && png=$((png + 1))
  done
  [ "$png" = 6 ] && pass "every icon image is a PNG" || fail "only $png of the 6 icon images are PNGs"
  [ "$same" = 6 ] && pass "the icon images are those of res/app.ico" || fail "only $same of the 6 icon images match res/app.ico"
  manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" | tr -d '\r')
  want_manifest=$(tr -d '\r' <res/app.manifest)
  if [ "$manifest" = "$want_manifest" ]; then
    pass "manifest (resource 1) as res/app.manifest"
  else
    fail "the manifest resource differs from res/app.manifest"
  fi
  for needle in 'name="Bukvaritsa.Windows" version="1.0.0.0" processorArchitecture="amd64"' \
                '<description>Bukvaritsa for Windows</description>' \
                'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
    grep -qF "$needle" <<<"$manifest" || fail "the manifest lacks: $needle"
  done
  # Drawn at each monitor's own scale: per-monitor v2 where Windows has it, per-monitor
  # before that (Windows 8.1 reads only dpiAware).
  for needle in '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
                '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>'; do
    grep -qF "$needle" <<<"$manifest" || fail "the manifest lacks: $needle"
  done
  if grep -q requestedExecutionLevel <<<"$manifest"; then fail "the manifest must not declare requestedExecutionLevel"; fi
  rm -rf "$work"
  check_imports "$build/bukvaritsa-cli.exe"
  check_subsystem "$build/bukvaritsa-cli.exe" 3 "Windows console"
  check_imports "$build/gui_tests.exe"

  # Both programs carry the project's version where Explorer's Properties look for it.
  project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  for exe in "$build/bukvaritsa.exe" "$build/bukvaritsa-cli.exe"; do
    info=$(wrestool -x --raw --type=16 --name=1 --language=1033 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' '\n' || true)
    missing=
    for field in FileVersion ProductVersion ProductName FileDescription CompanyName LegalCopyright; do
      grep -qx "$field" <<<"$info" || missing+=" $field"
    done
    if [ -z "$missing" ] && [ "$(grep -cx "$project_version" <<<"$info")" = 2 ]; then
      pass "$(basename "$exe"): version resource $project_version with all six texts"
    else
      fail "$(basename "$exe"): version resource lacks$missing or the version $project_version"
    fi
  done
}

step_cli() {
  echo "== bukvaritsa-cli.exe under Wine"
  cli=$build/bukvaritsa-cli.exe
  got=$(mktemp) want=$(mktemp)
  # Binary standard streams: CR LF passes unchanged, no CR is added before LF.
  printf 'Привет, мир!\r\nЩука\nёж\r\n' | timeout 60 wine "$cli" >"$got" 2>/dev/null || true
  printf 'Privet, mir!\r\nShchuka\nyozh\r\n' >"$want"
  if cmp -s "$got" "$want"; then
    pass "bukvaritsa-cli.exe keeps CR LF and LF, Cyrillic in, Latin out"
  else
    fail "bukvaritsa-cli.exe output differs; want, then got:"
    od -c "$want" | head -5 >&2
    od -c "$got" | head -5 >&2
  fi
  printf 'Privet\r\n' | timeout 60 wine "$cli" --direction reverse >"$got" 2>/dev/null || true
  if [ "$(od -An -tx1 "$got" | tr -d ' \n')" = "$(printf 'Привет\r\n' | od -An -tx1 | tr -d ' \n')" ]; then
    pass "bukvaritsa-cli.exe --direction reverse: Latin in, Cyrillic out, CR LF kept"
  else
    fail "bukvaritsa-cli.exe --direction reverse gave: $(od -c "$got" | head -3)"
  fi
  rm -f "$got" "$want"
  # Unicode names and delimiters, -o NUL, a read-only -o file.
  timeout 900 tools/wine/wine_cli_tests.sh "$build" || fail "bukvaritsa-cli.exe with Unicode arguments (output above)"
}

step_install() {
  echo "== packages: silent install and uninstall in a fresh Wine prefix"
  INSTALL_WINEPREFIX="$root/.wine-install" timeout 900 tools/wine/wine_install_test.sh "$build" ||
    fail "packages (tools/wine/wine_install_test.sh, output above)"
}

step_gui() {
  echo "== GUI tests (ctest under Wine)"
  # Serial: the cases share the display, the focus and the clipboard.
  timeout 2400 ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 300 ||
    fail "gui_tests (ctest output above)"
}

# The tests of the layout that depend on the screen, at the screen's other scales (on a
# screen large enough for the window at 200%) and on a small laptop's screen.
scale_tests='layoutTest.theTableTimesTheScreensScale:layoutTest.theFirstStartFitsTheWorkArea:textFitTest.everyTextFitsInBothLanguages'
step_scales_dpi() {
  local dpi
  trap 'set_log_pixels 96' RETURN
  for dpi in 120 144 192; do
    echo "-- at $dpi DPI"
    set_log_pixels "$dpi"
    timeout 600 wine "$build/gui_tests.exe" --gtest_brief=1 --gtest_filter="$scale_tests" || fail "the layout at $dpi DPI"
    [ "$dpi" != 144 ] || screenshot_at_scale "${E2E_SCREENSHOT_DIR:-$build/screenshots}/screenshot-150.png"
  done
}

# The program as a user at that scale sees it, for the README.
screenshot_at_scale() {   # file
  wintool_exe=$build/wintool.exe
  program_work_folder
  mkdir -p "$app_work/home" "$app_work/appdata" "$app_work/temp"
  start_program "$build/bukvaritsa.exe" "$app_work/home" "$app_work/appdata" "$app_work/temp" "$app_work/app.log"
  if wait_for_main_window &&
     wintool type "$main" "$idText1" $'Привет, мир!\nСъешь же ещё этих мягких французских булок, да выпей чаю.' &&
     window_screenshot "$1"; then
    pass "screenshot $1"
  else
    fail "no screenshot $1"
  fi
  close_program
}

step_scales_small() {
  echo "-- on a 1366x768 screen"
  timeout 600 wine "$build/gui_tests.exe" --gtest_brief=1 --gtest_filter='layoutTest.theFirstStartFitsTheWorkArea' ||
    fail "the first start on a 1366x768 screen"
}

step_e2e() {
  echo "== end to end"
  timeout 900 tools/wine/wine_e2e.sh "$build" || fail "end to end (tools/wine/wine_e2e.sh, output above)"
}

step_hotkeys() {
  echo "== hotkeys in another program"
  timeout 900 tools/wine/wine_hotkeys.sh "$build" || fail "hotkeys (tools/wine/wine_hotkeys.sh, output above)"
}

step_timings() {
  echo "== timings (for the record, not judged)"
  # A measurement, not a test: when it cannot finish (a loaded machine), it is skipped.
  timeout 900 tools/wine/wine_timings.sh "$build" || skip "timings not measured: tools/wine/wine_timings.sh stopped (output above)"
}

# A step in the display: this script again, inside it.
run_step() {   # step
  case $1 in
    build | prefix | files | install) "step_$1" ;;
    scales)
      echo "== the layout at other scales and on a small screen"
      WINE_SCREEN=2560x1700x24 in_display "$0" --in-display scales_dpi || fail "the layout at other scales"
      WINE_SCREEN=1366x768x24 in_display "$0" --in-display scales_small || fail "the layout on a 1366x768 screen"
      ;;
    cli | gui | e2e | hotkeys | timings)
      local status=0
      in_display "$0" --in-display "$1" || status=$?
      case $status in
        0) ;;
        77) skipped+=("$1 (reason above)") ;;
        *) fail "$1 under Wine" ;;
      esac
      ;;
    *) echo "wine_tests.sh: no step $1" >&2; sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
}

if [ "${1:-}" = --in-display ]; then
  set -- "$2"
  "step_$1"
elif [ $# -gt 0 ]; then
  for step in "$@"; do run_step "$step"; done
else
  for step in build prefix files install cli gui scales e2e hotkeys timings; do run_step "$step"; done
fi

if [ ${#failures[@]} -gt 0 ]; then
  echo "== Windows tests FAILED:" >&2
  printf '  %s\n' "${failures[@]}" >&2
  exit 1
fi
if [ ${#skipped[@]} -gt 0 ]; then
  echo "== Windows tests passed, but skipped:"
  printf '  %s\n' "${skipped[@]}"
  exit 77
fi
echo "== Windows tests passed: ${*:-all steps}"
