# nlohmann-json for the core (the counter file), header-only.

include(${CMAKE_CURRENT_LIST_DIR}/header_only.cmake)
use_header_only(nlohmann_json::nlohmann_json nlohmann_json nlohmann json.hpp 3)
target_link_libraries(core PRIVATE nlohmann_json::nlohmann_json)
