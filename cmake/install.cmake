# cmake --install PREFIX: the program in bin/, its content (with the generated art and sound) in
# share/farshot/ where the program looks from ../share/farshot, the desktop entry, the icon in
# the hicolor theme and the AppStream metadata where desktops look for them.
include(GNUInstallDirs)
install(TARGETS farshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The layout the program expects is bin/ beside share/: the data directory is fixed to it.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/farshot)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.farshot.Farshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.farshot.Farshot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/content/resources/Textures/App/Icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME farshot.png)
endforeach()
