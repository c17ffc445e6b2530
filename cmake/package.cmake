# The version resource of both programs, and the Windows packages (CPack):
#   cmake --build build-win --target package
# makes Bukvaritsa-<version>-win64.zip (both programs, README and the licences) and
# Bukvaritsa-<version>-win64-setup.exe, a per-user NSIS installer (cmake/nsis/).
# One version, the project's, feeds both, the resources and bukvaritsa-cli --version.
if(NOT WIN32)
  return()
endif()

set(versionDir ${CMAKE_BINARY_DIR}/generated/version)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${versionDir}/bukvaritsa_version.h @ONLY)
set(versionDeps "${versionDir}/bukvaritsa_version.h;${CMAKE_CURRENT_SOURCE_DIR}/res/version.rc")

if(TARGET bukvaritsa)
  target_include_directories(bukvaritsa PRIVATE ${versionDir})
  set_property(SOURCE res/app.rc APPEND PROPERTY OBJECT_DEPENDS "${versionDeps}")
endif()
if(TARGET bukvaritsa-cli)
  target_sources(bukvaritsa-cli PRIVATE res/cli.rc)
  target_include_directories(bukvaritsa-cli PRIVATE ${versionDir})
  set_property(SOURCE res/cli.rc APPEND PROPERTY OBJECT_DEPENDS "${versionDeps}")
endif()

if(NOT TARGET bukvaritsa OR NOT TARGET bukvaritsa-cli)
  return()
endif()

install(TARGETS bukvaritsa bukvaritsa-cli RUNTIME DESTINATION .)
# The word lists built into the programs come with their licences: every res/LICENSE-*.txt.
file(GLOB dataLicences ${CMAKE_CURRENT_SOURCE_DIR}/res/LICENSE-*.txt)
install(FILES README.md LICENSE ${dataLicences} DESTINATION .)

set(CPACK_PACKAGE_NAME Bukvaritsa)
set(CPACK_PACKAGE_VENDOR "the Bukvaritsa team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian transliteration, Cyrillic to Latin and back")
set(CPACK_PACKAGE_FILE_NAME Bukvaritsa-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Bukvaritsa)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The installer's own name ends in -setup (cmake/package_config.cmake, read per generator).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_config.cmake)
# cmake/nsis/NSIS.template.in replaces CMake's, which installs for all users as administrator.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/res/app.ico)
include(CPack)
