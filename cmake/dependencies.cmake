# Every third-party library comes from Debian (scripts/setup installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(FS_DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer SDL2_ttf SDL2_image epoxy sqlite3 fontconfig libunibreak)
pkg_check_modules(FS_BULLET REQUIRED IMPORTED_TARGET bullet)
# The developer inspector (Dear ImGui with its SDL2 and OpenGL 3 backends, built by Debian).
pkg_check_modules(FS_IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(nlohmann_json 3 REQUIRED)
find_package(TinyGLTF REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

# What the engine's headers show to their users: maths and JSON. The game sees nothing else.
add_library(farshot_api_deps INTERFACE)
add_library(farshot::api_deps ALIAS farshot_api_deps)
target_include_directories(farshot_api_deps SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(farshot_api_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(farshot_api_deps INTERFACE nlohmann_json::nlohmann_json Threads::Threads)

# Everything: the engine's own sources, its tests and the tools build against these.
add_library(farshot_deps INTERFACE)
add_library(farshot::deps ALIAS farshot_deps)
target_include_directories(farshot_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(farshot_deps INTERFACE farshot::api_deps
  PkgConfig::FS_DEPS PkgConfig::FS_BULLET PkgConfig::FS_IMGUI TinyGLTF::TinyGLTF
  ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
