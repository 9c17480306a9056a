# The programs look for their assets in share/pondero beside them. In a build folder that is a set
# of links into the source tree, so an edited scene or text needs no build at all.
set(PONDERO_ASSET_DIR ${PROJECT_BINARY_DIR}/share/pondero)
file(MAKE_DIRECTORY ${PONDERO_ASSET_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PONDERO_ASSET_DIR}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/levels ${PONDERO_ASSET_DIR}/levels SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/.deps/openmoji ${PONDERO_ASSET_DIR}/stock SYMBOLIC)

add_custom_target(assets ALL)
