# The web build's libraries (emcmake, scripts/web): the same Debian sources as the desktop's,
# built for WebAssembly by scripts/web-deps into FARSHOT_WEB_DEPS (include/ and lib/).
set(FARSHOT_WEB_DEPS "" CACHE PATH "Prefix of the libraries scripts/web-deps built")
if(NOT EXISTS "${FARSHOT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "FARSHOT_WEB_DEPS (${FARSHOT_WEB_DEPS}) has no web libraries; build with scripts/web")
endif()
set(web_inc ${FARSHOT_WEB_DEPS}/include)
set(web_lib ${FARSHOT_WEB_DEPS}/lib)

add_library(farshot_api_deps INTERFACE)
add_library(farshot::api_deps ALIAS farshot_api_deps)
target_include_directories(farshot_api_deps SYSTEM INTERFACE ${web_inc})
target_compile_definitions(farshot_api_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

add_library(farshot_deps INTERFACE)
add_library(farshot::deps ALIAS farshot_deps)
target_include_directories(farshot_deps SYSTEM INTERFACE ${web_inc}/SDL2 ${web_inc}/bullet ${web_inc}/freetype2)
target_link_libraries(farshot_deps INTERFACE farshot::api_deps
  ${web_lib}/libtinygltf.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a
  ${web_lib}/libfreetype.a ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a ${web_lib}/libsqlite3.a ${web_lib}/libunibreak.a)

# Exceptions are off in emcc by default; the JSON parser reports through them. Coroutine hand-off
# (an await_suspend that answers the next handle) needs tail calls; only there: clang 14 also turns
# ordinary calls in tail position into tail calls, and those free the caller's stack copies of
# by-value arguments (a string_view) before the callee reads them.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fexceptions -mtail-call)

# What only the desktop has, and what stands in for it on the web (src/engine/web/):
#  - the developer inspector (Dear ImGui; no F1 on a phone),
#  - fontconfig: the fonts ship in the content at fixed places,
#  - Recast/Detour: no Debian source could be had for the web (docs/web.md); the navigation
#    answers "no mesh" and the hunts, which need it, are not offered.
set(FARSHOT_DESKTOP_ONLY_SOURCES
  src/engine/inspector/inspector_gui.cpp
  src/engine/render/font_locator.cpp
  src/engine/nav/nav_mesh.cpp
  src/engine/nav/nav_mesh_blob.cpp
  src/engine/nav/nav_mesh_builder.cpp
  src/engine/nav/nav_crowd.cpp)

# Component types register themselves from static initialisers, so the game's libraries are
# linked whole (cmake/targets.cmake); CMake knows no such feature for this platform, wasm-ld does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
