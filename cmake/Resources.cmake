# Game content: the hand-written Resources/ tree merged into build/Resources, then one run
# folder per game under build/dist/<game>/, each with its own executable copy and edition.xml.
set(ORX_RESOURCES_OUT ${CMAKE_BINARY_DIR}/Resources)
set(ORX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(ORX_GAMES mahjong nonograms)

add_custom_target(resources ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Resources ${ORX_RESOURCES_OUT}
  COMMENT "Merging hand-written resources"
  VERBATIM)

add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND}
    -DRESOURCES=${ORX_RESOURCES_OUT}
    -DDIST=${ORX_DIST_DIR}
    -DEXECUTABLE=$<TARGET_FILE:orxgame>
    "-DGAMES=${ORX_GAMES}"
    -P ${CMAKE_SOURCE_DIR}/cmake/LayOutDist.cmake
  DEPENDS orxgame resources
  COMMENT "Laying out build/dist"
  VERBATIM)
