# Engine benchmarks (Google Benchmark). Run build/engine_bench for real figures on a quiet
# machine; `ctest -L bench` only proves that each builds and runs, and checks no figure.
find_package(benchmark REQUIRED)
add_executable(engine_bench bench/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE core benchmark::benchmark)
add_executable(stats_bench bench/stats_bench.cpp)
target_link_libraries(stats_bench PRIVATE core benchmark::benchmark)
# One keystroke's work in the window, without Win32 (window/conversion.cpp's path).
add_executable(keystroke_bench bench/keystroke_bench.cpp)
target_link_libraries(keystroke_bench PRIVATE core benchmark::benchmark)
# The reading by words: exact shares on the held-out texts (cmake/words.cmake), speed, and
# the lexicon's first load.
add_executable(reverse_words_bench bench/reverse_words_bench.cpp)
target_link_libraries(reverse_words_bench PRIVATE core benchmark::benchmark)
target_compile_definitions(reverse_words_bench PRIVATE BUKVARITSA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           BUKVARITSA_HELD_OUT_DIR="${heldOutDir}" BUKVARITSA_CLI="$<TARGET_FILE:bukvaritsa-cli>")
add_dependencies(reverse_words_bench held_out_texts bukvaritsa-cli)

foreach(bench engine_bench stats_bench keystroke_bench)
  add_test(NAME bench.${bench} COMMAND ${bench} --benchmark_min_time=0.01)
  set_tests_properties(bench.${bench} PROPERTIES LABELS bench TIMEOUT 600)
endforeach()
add_test(NAME bench.reverse_words_bench COMMAND reverse_words_bench --benchmark_min_time=0.01
         "--benchmark_filter=lexiconLoad|exactShare/seo")
set_tests_properties(bench.reverse_words_bench PROPERTIES LABELS bench TIMEOUT 600)
