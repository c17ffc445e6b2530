# bukvaritsa-cli, the command-line tool over the engine, and (natively) its tests.

find_package(CLI11 CONFIG QUIET)
if(NOT TARGET CLI11::CLI11)
  # A cross build does not see the host's packages, but CLI11 is header-only: stage its
  # headers alone, since the host's /usr/include must not reach a MinGW compiler.
  find_path(CLI11_HOST_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${CLI11_HOST_INCLUDE}/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11-include)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11-include)
endif()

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
  target_link_options(bukvaritsa-cli PRIVATE -static)
else()
  add_executable(cli_tests tests/cli/cli_test.cpp)
  target_link_libraries(cli_tests PRIVATE cli_lib GTest::gtest_main)
  target_compile_definitions(cli_tests PRIVATE CLI_BINARY="$<TARGET_FILE:bukvaritsa-cli>")
  add_dependencies(cli_tests bukvaritsa-cli)
  gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60)
endif()
