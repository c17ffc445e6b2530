# libFuzzer targets: every fuzz/<name>_fuzz.cpp becomes the executable <name>_fuzz, linked
# with the core, all under AddressSanitizer and UndefinedBehaviorSanitizer. Seeds live in
# fuzz/corpus/<name>_fuzz/. Build them all with the target "fuzzers"; tools/run_fuzzers.sh
# configures with clang and runs them.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BUKVARITSA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(FUZZ_SANITIZERS address,undefined)
# No path of the clone goes into the binaries: the sources are compiled by paths relative
# to the build folder, and the debug information names that as ".". So a clone anywhere
# builds the same bytes, and the replay runs alike: where the paths differ in length, the
# data after them lies at other addresses, and so does what the replay puts on the heap
# after printing the names and files of the functions it reaches; the comparisons of
# addresses that libFuzzer traces then bring other words into its dictionary, and the
# run goes another way.
set(FUZZ_LAUNCHER ${CMAKE_SOURCE_DIR}/tools/compile_relative.sh ${CMAKE_SOURCE_DIR})
set_target_properties(core PROPERTIES CXX_COMPILER_LAUNCHER "${FUZZ_LAUNCHER}")
target_compile_options(core PRIVATE -fsanitize=fuzzer-no-link,${FUZZ_SANITIZERS}
                       -fno-sanitize-recover=all -fno-omit-frame-pointer -fdebug-compilation-dir=.)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(fuzzers)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${FUZZ_SANITIZERS}
                         -fno-sanitize-recover=all -fno-omit-frame-pointer -fdebug-compilation-dir=.)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,${FUZZ_SANITIZERS})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${FUZZ_LAUNCHER}")
  target_link_libraries(${name} PRIVATE core)
  add_dependencies(fuzzers ${name})
endforeach()
