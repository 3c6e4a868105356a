# The web page: farshot.html/.js/.wasm and farshot.data (the content and fonts that scripts/web
# gathers in FARSHOT_WEB_DATA), with the page's own script (web/pre.js) and shell (web/shell.html).
set(FARSHOT_WEB_DATA "" CACHE PATH "Folder packed as the page's data (scripts/web fills it)")
if(NOT IS_DIRECTORY "${FARSHOT_WEB_DATA}/content")
  message(FATAL_ERROR "FARSHOT_WEB_DATA (${FARSHOT_WEB_DATA}) has no content/; build with scripts/web")
endif()
set_target_properties(farshot PROPERTIES SUFFIX ".html")
target_link_options(farshot PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=16777216
  -sENVIRONMENT=web -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
  # htons and ntohs: the socket calls' JS side asks for them (emscripten 3.1.6).
  "-sEXPORTED_FUNCTIONS=['_main','_engine_write_state','_engine_object_point','_htons','_ntohs']"
  # SDL's audio calls these page functions from its inline JS.
  # (a file, as a dollar sign does not survive the build tool and the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  --preload-file ${FARSHOT_WEB_DATA}@/
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html)
set_property(TARGET farshot APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html)
