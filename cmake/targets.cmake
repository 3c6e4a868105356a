# Sources of a folder, recursively; new files are picked up without editing CMake.
function(farshot_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Component types register themselves from static initialisers; link the
# libraries whole so the linker keeps them even when nothing names them.
function(farshot_link_whole target)
  target_link_libraries(${target} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>" farshot::deps)
endfunction()
