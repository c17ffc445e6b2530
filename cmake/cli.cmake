# bukvaritsa-cli, the command-line tool over the engine, and (natively) its tests.

include(${CMAKE_CURRENT_LIST_DIR}/header_only.cmake)
use_header_only(CLI11::CLI11 CLI11 CLI CLI.hpp)

add_library(cli_lib STATIC cli/cli_options.cpp cli/cli_io.cpp)
target_include_directories(cli_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cli_lib PUBLIC core PRIVATE CLI11::CLI11)
target_compile_definitions(cli_lib PRIVATE BUKVARITSA_VERSION="${PROJECT_VERSION}")
if(NOT MSVC)
  target_compile_options(cli_lib PRIVATE -Wall -Wextra)
endif()

add_executable(bukvaritsa-cli cli/main.cpp)
target_link_libraries(bukvaritsa-cli PRIVATE cli_lib core)
set_target_properties(bukvaritsa-cli PROPERTIES OUTPUT_NAME bukvaritsa-cli)
if(WIN32)
  # wmain: the arguments in UTF-16, whatever the ANSI code page; static, no MinGW DLL.
  target_link_options(bukvaritsa-cli PRIVATE -municode -static)
else()
  add_executable(cli_tests tests/cli/cli_test.cpp tests/cli/cli_stream_test.cpp)
  target_link_libraries(cli_tests PRIVATE cli_lib GTest::gtest_main)
  target_compile_definitions(cli_tests PRIVATE CLI_BINARY="$<TARGET_FILE:bukvaritsa-cli>")
  add_dependencies(cli_tests bukvaritsa-cli)
  gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS cli)
endif()
