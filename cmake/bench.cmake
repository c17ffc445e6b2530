# Engine benchmarks (Google Benchmark). Run build/engine_bench; tools/run_bench_smoke.sh only
# proves that they run.
find_package(benchmark REQUIRED)
add_executable(engine_bench bench/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE core benchmark::benchmark)
add_executable(stats_bench bench/stats_bench.cpp)
target_link_libraries(stats_bench PRIVATE core benchmark::benchmark)
# One keystroke's work in the window, without Win32 (window/wndproc.cpp's conversion path).
add_executable(keystroke_bench bench/keystroke_bench.cpp)
target_link_libraries(keystroke_bench PRIVATE core benchmark::benchmark)
