# Sources of a folder, recursively; new files are picked up without editing CMake.
function(farshot_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One game folder, one static library: farshot_game_library(match USES levels ads) makes
# game_match from src/match. USES names the folders its code may include (each of those
# brings its own USES along); nothing else, and never a folder above it. The layer check
# (scripts/check-layers, run by the tests) holds every include to these declarations.
# Component types register themselves from static initialisers, so each library is linked
# whole wherever it is used.
function(farshot_game_library name)
  cmake_parse_arguments(arg "" "" "USES" ${ARGN})
  farshot_glob_sources(sources src/${name})
  add_library(game_${name} STATIC ${sources})
  target_compile_options(game_${name} PRIVATE ${FARSHOT_WARNINGS})
  target_link_libraries(game_${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>")
  foreach(dep ${arg_USES})
    if(NOT TARGET game_${dep})
      message(FATAL_ERROR "game folder ${name} uses ${dep}, which is not declared before it")
    endif()
    target_link_libraries(game_${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,game_${dep}>")
  endforeach()
  string(REPLACE ";" " " uses "${arg_USES}")
  set_property(GLOBAL APPEND PROPERTY FARSHOT_GAME_LAYERS "${name}: ${uses}")
endfunction()

# The declarations above as one file the layer check reads: "folder: uses..." per line.
function(farshot_write_game_layers path)
  get_property(layers GLOBAL PROPERTY FARSHOT_GAME_LAYERS)
  set(text "")
  foreach(entry ${layers})
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

# Component types register themselves from static initialisers; link the
# libraries whole so the linker keeps them even when nothing names them.
function(farshot_link_whole target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>")
endfunction()

# The engine alone: its own tests and tools see its internals (and so its third-party
# headers), and no game library is linked, which proves the engine stands by itself.
function(farshot_link_engine_only target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>" farshot::deps)
endfunction()
