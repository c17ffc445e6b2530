# libFuzzer targets: every fuzz/<name>_fuzz.cpp becomes the executable <name>_fuzz, linked
# with the core, all under AddressSanitizer and UndefinedBehaviorSanitizer. Seeds live in
# fuzz/corpus/<name>_fuzz/. Build them all with the target "fuzzers"; tools/run_fuzzers.sh
# configures with clang and runs them.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BUKVARITSA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(FUZZ_SANITIZERS address,undefined)
target_compile_options(core PRIVATE -fsanitize=fuzzer-no-link,${FUZZ_SANITIZERS}
                       -fno-sanitize-recover=all -fno-omit-frame-pointer)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(fuzzers)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${FUZZ_SANITIZERS}
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,${FUZZ_SANITIZERS})
  target_link_libraries(${name} PRIVATE core)
  add_dependencies(fuzzers ${name})
endforeach()
