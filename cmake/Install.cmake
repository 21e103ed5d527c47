# cmake --install: the program in bin/, its data files in share/crankset/assets, a menu entry
# and an icon where desktops look for them. The program finds the data from its own folder, so
# the prefix can be chosen at install time (cmake --install build/default --prefix DIR).
include(GNUInstallDirs)

set(crankset_assets_dest "${CMAKE_INSTALL_DATADIR}/crankset/assets")
# The same path as the program sees it from bin/, whatever the prefix.
file(RELATIVE_PATH crankset_assets_from_bin
     "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${crankset_assets_dest}")
target_compile_definitions(app_headless PRIVATE
  CRANKSET_INSTALLED_ASSETS="${crankset_assets_from_bin}")

install(TARGETS crankset RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${crankset_assets_dest}")
install(FILES "${PROJECT_SOURCE_DIR}/dist/crankset.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/dist/crankset.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
