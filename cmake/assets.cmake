# The programs look for their assets in share/pondero beside them. In a build folder that is a set
# of links into the source tree, so an edited scene or text needs no build at all.
set(PONDERO_ASSET_DIR ${PROJECT_BINARY_DIR}/share/pondero)
file(MAKE_DIRECTORY ${PONDERO_ASSET_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PONDERO_ASSET_DIR}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/levels ${PONDERO_ASSET_DIR}/levels SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/.deps/openmoji ${PONDERO_ASSET_DIR}/stock SYMBOLIC)

# Sounds are cooked from their recipes; the script redoes only those that changed.
file(GLOB recipes CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/sounds/*.sox ${PROJECT_SOURCE_DIR}/levels/*/*.sox)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/sounds.stamp
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make-sounds.sh ${PONDERO_ASSET_DIR}/sounds ${recipes}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sounds.stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-sounds.sh ${recipes}
  COMMENT "Making sounds")

add_custom_target(assets ALL DEPENDS ${PROJECT_BINARY_DIR}/sounds.stamp)
