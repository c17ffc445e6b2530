# The suite's steps beyond the native unit tests (label unit, CMakeLists.txt), the reading by
# words on held-out text (words, cmake/words.cmake) and the command-line tool's tests (cli,
# cmake/cli.cmake), as ctest tests with labels, so that
# `ctest -L <label>` runs one group:
#   asan    the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   iuliia  the context schemes against the iuliia npm package
#   fuzz    every libFuzzer target: its committed corpus, then a fixed run from a fixed seed
#   bench   the benchmarks, briefly, only to prove that they run (cmake/bench.cmake)
#   wine    the Windows build, its packages and the program under Wine
#   gui     of those, the steps that run the in-process GUI tests (gui_tests.exe)
# The groups that need another compiler or build type build in a folder beside this one
# (<build>-asan, <build>-fuzz, <build>-win), each in a step that the group's tests require.
# A missing tool or package fails its step with a message that names it.
set(suiteRoot ${CMAKE_CURRENT_SOURCE_DIR})

# Build steps take both cores: one at a time, and nothing beside them.
function(suite_build_step name label fixture)
  set_tests_properties(${name} PROPERTIES LABELS ${label} FIXTURES_SETUP ${fixture}
                       RUN_SERIAL TRUE TIMEOUT 3600)
endfunction()

# --- asan ---------------------------------------------------------------------------------
set(asanBuild ${CMAKE_BINARY_DIR}-asan)
add_test(NAME asan.build COMMAND ${CMAKE_COMMAND} -DSOURCE=${suiteRoot} -DBINARY=${asanBuild}
         -DTARGETS=core_tests
         "-DOPTIONS=-DCMAKE_BUILD_TYPE=Debug|-DBUKVARITSA_SANITIZE=ON|-DBUKVARITSA_BENCH=OFF"
         -P ${suiteRoot}/cmake/subbuild.cmake)
suite_build_step(asan.build asan asan_build)
# Through cmake -E env: the program is there only once asan.build has run.
add_test(NAME asan.core_tests COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
         UBSAN_OPTIONS=print_stacktrace=1 ${asanBuild}/core_tests --gtest_brief=1)
set_tests_properties(asan.core_tests PROPERTIES LABELS asan FIXTURES_REQUIRED asan_build TIMEOUT 1800)

# --- iuliia -------------------------------------------------------------------------------
add_test(NAME iuliia COMMAND ${suiteRoot}/tools/iuliia_check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(iuliia PROPERTIES LABELS iuliia TIMEOUT 600)

# --- fuzz ---------------------------------------------------------------------------------
set(fuzzEnvironment FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}-fuzz)
add_test(NAME fuzz.build COMMAND ${suiteRoot}/tools/run_fuzzers.sh --build)
suite_build_step(fuzz.build fuzz fuzz_build)
set_tests_properties(fuzz.build PROPERTIES ENVIRONMENT "${fuzzEnvironment}")
file(GLOB fuzzSources CONFIGURE_DEPENDS ${suiteRoot}/fuzz/*_fuzz.cpp)
foreach(source ${fuzzSources})
  get_filename_component(fuzzer ${source} NAME_WE)
  add_test(NAME fuzz.${fuzzer} COMMAND ${suiteRoot}/tools/run_fuzzers.sh --replay ${fuzzer})
  set_tests_properties(fuzz.${fuzzer} PROPERTIES LABELS fuzz FIXTURES_REQUIRED fuzz_build TIMEOUT 1200
                       ENVIRONMENT "${fuzzEnvironment}")
endforeach()

# --- wine ---------------------------------------------------------------------------------
# The steps share one Wine prefix, and those in a display measure and wait on the window:
# they run one after another, and alone.
set(wineEnvironment BUILD_WIN_DIR=${CMAKE_BINARY_DIR}-win)
add_test(NAME wine.build COMMAND ${suiteRoot}/tools/wine/wine_tests.sh build)
suite_build_step(wine.build wine wine_build)
set_tests_properties(wine.build PROPERTIES ENVIRONMENT "${wineEnvironment}")
add_test(NAME wine.prefix COMMAND ${suiteRoot}/tools/wine/wine_tests.sh prefix)
set_tests_properties(wine.prefix PROPERTIES LABELS wine FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine
                     TIMEOUT 900 ENVIRONMENT "${wineEnvironment}")
foreach(step files install cli gui scales e2e hotkeys timings)
  add_test(NAME wine.${step} COMMAND ${suiteRoot}/tools/wine/wine_tests.sh ${step})
  # 77: a step that could not be done and says why (the timings on a loaded machine).
  set_tests_properties(wine.${step} PROPERTIES LABELS wine FIXTURES_REQUIRED "wine_build;wine_prefix"
                       RESOURCE_LOCK wine RUN_SERIAL TRUE TIMEOUT 2400 SKIP_RETURN_CODE 77
                       ENVIRONMENT "${wineEnvironment}")
endforeach()
set_tests_properties(wine.gui wine.scales PROPERTIES LABELS "wine;gui")
# The control ids that the scripts use are those of the window (no Wine needed).
add_test(NAME wine.control_ids COMMAND ${suiteRoot}/tools/wine/wine_lib.sh --check-ids)
set_tests_properties(wine.control_ids PROPERTIES LABELS wine)
