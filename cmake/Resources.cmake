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

# A build made only to test the code (the sanitized one) takes the content another build made
# instead of running every content tool again: -DORX_PREBUILT_CONTENT=<that build>/Resources.
set(ORX_PREBUILT_CONTENT "" CACHE PATH "Take the generated content from this folder")
if(ORX_PREBUILT_CONTENT)
  if(NOT EXISTS ${ORX_PREBUILT_CONTENT}/xml/config.xml)
    message(FATAL_ERROR "ORX_PREBUILT_CONTENT: no built content in ${ORX_PREBUILT_CONTENT}")
  endif()
  add_custom_target(prebuilt_content
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ORX_PREBUILT_CONTENT} ${ORX_RESOURCES_OUT}
    COMMENT "Taking the content of ${ORX_PREBUILT_CONTENT}"
    VERBATIM)
  add_dependencies(prebuilt_content resources)
endif()

# orx_content_step(target TOOL tool [ARGS ...] [INPUTS files...] [OUTPUTS files...]
#                  [AFTER targets...] COMMENT text)
# One build step of the content pipeline: runs the tool when it or an input changed, is part of
# the run folders (dist), and orders after other steps. Without OUTPUTS a stamp file stands for
# what the tool writes (content-stamps/<target>.stamp).
function(orx_content_step name)
  cmake_parse_arguments(STEP "" "TOOL;COMMENT" "ARGS;INPUTS;OUTPUTS;AFTER" ${ARGN})
  if(ORX_PREBUILT_CONTENT)
    # Same target name, so whatever orders after the step still does.
    add_custom_target(${name} ALL)
    add_dependencies(${name} prebuilt_content)
    add_dependencies(dist ${name})
    return()
  endif()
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
