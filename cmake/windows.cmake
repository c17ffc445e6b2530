# The Windows cross build (MinGW-w64, cmake/mingw-w64-x86_64-posix.cmake): the desktop
# program bukvaritsa.exe, its in-process GUI tests gui_tests.exe, and wintool.exe, the
# console helper with which tools/wine/wine_e2e.sh drives the running program.
# bukvaritsa-cli.exe comes from cmake/cli.cmake like the native tool.
enable_language(RC)
set(winDefinitions UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# nlohmann-json and CLI11 reach the cross build as staged copies of their headers alone
# (cmake/json.cmake, cmake/cli.cmake): /usr/include itself must never reach MinGW.

# The icon's bytes, carried in the program as embeddedAppIcon (window/appicon.h).
set(APP_ICON ${CMAKE_CURRENT_SOURCE_DIR}/res/app.ico)
set(APP_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/appicon_data.cpp)
add_custom_command(
  OUTPUT ${APP_ICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${APP_ICON} -DOUTPUT=${APP_ICON_SOURCE}
          -DSYMBOL=embeddedAppIcon -DHEADER=window/appicon.h
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_file.cmake
  DEPENDS ${APP_ICON} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_file.cmake
  COMMENT "Embedding res/app.ico"
  VERBATIM)

# The window subsystem as a library, so that the program and its GUI tests run the
# same code. Globbed: the window files arrive one by one.
file(GLOB WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.cpp)
add_library(window_lib STATIC ${WINDOW_SOURCES} ${APP_ICON_SOURCE})
target_include_directories(window_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(window_lib PUBLIC ${winDefinitions})
# The About box shows the project's version, as bukvaritsa-cli --version does.
target_compile_definitions(window_lib PRIVATE BUKVARITSA_VERSION="${PROJECT_VERSION}")
target_compile_options(window_lib PRIVATE -Wall -Wextra)
# The window code looks its procedures up at their first call; the import libraries are
# for whatever calls Win32 directly (the GUI tests).
target_link_libraries(window_lib PUBLIC core user32 kernel32 gdi32)

add_executable(bukvaritsa WIN32 main.cpp res/app.rc)   # WIN32: the GUI subsystem
target_link_libraries(bukvaritsa PRIVATE window_lib)
target_compile_options(bukvaritsa PRIVATE -Wall -Wextra)
# wWinMain as the entry point; static, so no MinGW DLL is needed beside the .exe.
target_link_options(bukvaritsa PRIVATE -municode -static)
# windres does not report the files that an .rc pulls in.
set_source_files_properties(res/app.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/res/app.ico;${CMAKE_CURRENT_SOURCE_DIR}/res/app.manifest")

# The end-to-end script's helper: a console program run by Wine beside bukvaritsa.exe.
add_executable(wintool tools/wine/wintool.cpp)
target_compile_definitions(wintool PRIVATE ${winDefinitions})
target_compile_options(wintool PRIVATE -Wall -Wextra)
target_link_options(wintool PRIVATE -municode -static)
target_link_libraries(wintool PRIVATE core user32 kernel32)

# tools/measure/measure_open_time.sh's probe: the real window, timed while it opens files.
add_executable(open_timing tools/measure/open_timing.cpp)
target_compile_options(open_timing PRIVATE -Wall -Wextra)
target_link_options(open_timing PRIVATE -municode -static)
target_link_libraries(open_timing PRIVATE window_lib)

# GoogleTest from Debian's sources, built with this toolchain. A native MinGW shell on
# Windows (run.sh) has no such folder and builds the program alone, saying so.
option(BUKVARITSA_GUI_TESTS "Build the GUI tests gui_tests.exe (needs GoogleTest's sources)" ON)
if(NOT BUKVARITSA_GUI_TESTS)
  message(STATUS "BUKVARITSA_GUI_TESTS is OFF: gui_tests is not built")
  return()
endif()
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${GTEST_SOURCE_DIR}: install the Debian package googletest "
                      "(tools/install_deps.sh all), or set GTEST_SOURCE_DIR")
endif()
file(GLOB GUI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/win/*_test.cpp)
enable_testing()
include(GoogleTest)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_executable(gui_tests ${GUI_TEST_SOURCES})
target_link_libraries(gui_tests PRIVATE window_lib GTest::gtest_main)
target_link_options(gui_tests PRIVATE -static)
# PRE_TEST: the list of cases is read through Wine when ctest runs, so the build
# itself needs neither Wine nor a display.
gtest_discover_tests(gui_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
