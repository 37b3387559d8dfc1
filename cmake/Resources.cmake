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

# orx_content_step(target TOOL tool [ARGS ...] [INPUTS files...] [OUTPUTS files...]
#                  [AFTER targets...] COMMENT text)
# One build step of the content pipeline: runs the tool when it or an input changed, is part of
# the run folders (dist), and orders after other steps. Without OUTPUTS a stamp file stands for
# what the tool writes (content-stamps/<target>.stamp).
function(orx_content_step name)
  cmake_parse_arguments(STEP "" "TOOL;COMMENT" "ARGS;INPUTS;OUTPUTS;AFTER" ${ARGN})
  set(touch)
  if(NOT STEP_OUTPUTS)
    set(STEP_OUTPUTS ${CMAKE_BINARY_DIR}/content-stamps/${name}.stamp)
    set(touch COMMAND ${CMAKE_COMMAND} -E touch ${STEP_OUTPUTS})
  endif()
  add_custom_command(
    OUTPUT ${STEP_OUTPUTS}
    COMMAND ${STEP_TOOL} ${STEP_ARGS}
    ${touch}
    DEPENDS ${STEP_TOOL} ${STEP_INPUTS}
    COMMENT "${STEP_COMMENT}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${STEP_OUTPUTS})
  foreach(after IN LISTS STEP_AFTER)
    add_dependencies(${name} ${after})
  endforeach()
  add_dependencies(dist ${name})
endfunction()
