# Debian's header-only libraries for both builds.

# Makes <target> from the package's own CMake files, or, where those are out of sight (a
# cross build does not see the host's packages), from a copy of the host's <folder> of
# headers alone: the host's /usr/include itself must never reach a MinGW compiler.
function(use_header_only target package folder header)
  find_package(${package} ${ARGN} CONFIG QUIET)
  if(TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${package}" id)
  find_path(${id}_HOST_INCLUDE ${folder}/${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${${id}_HOST_INCLUDE}/${folder} DESTINATION ${CMAKE_BINARY_DIR}/${id}-include)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/${id}-include)
endfunction()
