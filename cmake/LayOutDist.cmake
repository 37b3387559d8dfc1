# Lays out DIST/<game>/ for every game: a copy of the executable (it finds Resources beside
# its own real path, so a link would not do), edition.xml naming the game's edition, and
# links to every shared top-level entry of RESOURCES.
file(GLOB shared RELATIVE ${RESOURCES} ${RESOURCES}/*)
list(REMOVE_ITEM shared edition.xml)

foreach(game IN LISTS GAMES)
  set(root ${DIST}/${game})
  file(MAKE_DIRECTORY ${root}/Resources)
  file(COPY ${EXECUTABLE} DESTINATION ${root})
  file(CONFIGURE OUTPUT ${root}/Resources/edition.xml CONTENT
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<elements>
  <element id=\"edition\" type=\"string\" value=\"${game}\"/>
</elements>
")
  foreach(entry IN LISTS shared)
    if(NOT EXISTS ${root}/Resources/${entry})
      file(CREATE_LINK ${RESOURCES}/${entry} ${root}/Resources/${entry} SYMBOLIC)
    endif()
  endforeach()
endforeach()
