# `cmake --install build/release --prefix DIR`: the game finds share/pondero from bin/ by itself.
install(TARGETS pondero DESTINATION bin)
install(TARGETS pondero-video LIBRARY DESTINATION lib/pondero)

set(assets share/pondero)
install(DIRECTORY content levels DESTINATION ${assets}
  REGEX "\\.(cpp|h|play|sox)$" EXCLUDE)
install(DIRECTORY ${PONDERO_ASSET_DIR}/sounds ${PONDERO_ASSET_DIR}/cinematics DESTINATION ${assets})
install(DIRECTORY .deps/openmoji/color/svg DESTINATION ${assets}/stock/color)
install(DIRECTORY .deps/openmoji/data DESTINATION ${assets}/stock)
install(FILES .deps/openmoji/LICENSE.txt DESTINATION ${assets}/stock)

install(FILES packaging/pondero.svg DESTINATION share/icons/hicolor/scalable/apps)
# Written while installing, since only then is the prefix known.
install(CODE "
  get_filename_component(PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/pondero.desktop.in\"
    \"${PROJECT_BINARY_DIR}/pondero.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/pondero.desktop DESTINATION share/applications)
