# nlohmann-json for the core (the counter file), header-only.

find_package(nlohmann_json 3 CONFIG QUIET)
if(NOT TARGET nlohmann_json::nlohmann_json)
  # A cross build does not see the host's packages: stage the headers alone, since the
  # host's /usr/include must not reach a MinGW compiler.
  find_path(NLOHMANN_JSON_HOST_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${NLOHMANN_JSON_HOST_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/nlohmann-include)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann-include)
endif()
target_link_libraries(core PRIVATE nlohmann_json::nlohmann_json)
