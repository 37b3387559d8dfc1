# cmake --install: the executable once under libexec, each edition's data under
# share/<package>/<edition>/ (game.pack, plus the files read before the pack opens: edition.xml
# and the edition's resources map), a launcher per game, and the desktop files, AppStream
# metadata, icons and manual pages. The launchers find the rest relative to themselves, so
# DESTDIR and moved trees run; only the desktop files name the prefix.
include(GNUInstallDirs)

set(ORX_PACKAGE_NAME orxen-puzzles)
set(ORX_HOMEPAGE "https://orxen.games" CACHE STRING "Home page named by the desktop metadata and the package")
set(ORX_SCREENSHOTS_URL "${ORX_HOMEPAGE}/screenshots" CACHE STRING
  "Where the pictures of docs/screenshots are published, for the AppStream metadata")
set(ORX_MAINTAINER "Orxen Games <games@orxen.games>" CACHE STRING "Maintainer of the Debian package")
set(ORX_RELEASE_DATE 2026-12-15)
# Debian keeps games' commands in /usr/games (its policy, and lintian checks it); elsewhere bin.
if(EXISTS /etc/debian_version)
  set(launcher_dir_default games)
else()
  set(launcher_dir_default ${CMAKE_INSTALL_BINDIR})
endif()
set(ORX_LAUNCHER_DIR ${launcher_dir_default} CACHE STRING "Folder of the games' commands, below the prefix")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(ORX_EXE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${ORX_PACKAGE_NAME})
set(ORX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${ORX_PACKAGE_NAME})
set(ORX_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

# Per game: application id (desktop file, metainfo, icon), launcher name.
set(ORX_mahjong_ID com.orxengames.JadeMahjong)
set(ORX_mahjong_LAUNCHER jade-mahjong)
set(ORX_mahjong_TITLE "Jade Mahjong")
set(ORX_mahjong_WHAT "Mahjong solitaire: take pairs of matching free tiles until the board is clear")
set(ORX_nonograms_ID com.orxengames.PaperNonograms)
set(ORX_nonograms_LAUNCHER paper-nonograms)
set(ORX_nonograms_TITLE "Paper Nonograms")
set(ORX_nonograms_WHAT "colour nonograms: paint the hidden picture from the numbers of its rows and columns")

install(TARGETS orxgame RUNTIME DESTINATION ${ORX_EXE_DIR})

file(RELATIVE_PATH bin_to_exe /${ORX_LAUNCHER_DIR} /${ORX_EXE_DIR})
file(RELATIVE_PATH bin_to_data /${ORX_LAUNCHER_DIR} /${ORX_DATA_DIR})
set(icon_outputs)
set(pack_commands)
set(manual_pages)
foreach(game IN LISTS ORX_GAMES)
  set(id ${ORX_${game}_ID})
  set(stage ${ORX_INSTALL_STAGE}/${game})
  # One pack per edition, from its run folder; orxpack writes the same bytes for the same files.
  list(APPEND pack_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND orxpack create ${ORX_DIST_DIR}/${game}/Resources ${stage}/game.pack)
  install(FILES ${stage}/game.pack DESTINATION ${ORX_DATA_DIR}/${game})
  # Read before the pack is opened (the pack's own name goes through the resources map).
  install(FILES ${ORX_DIST_DIR}/${game}/Resources/edition.xml DESTINATION ${ORX_DATA_DIR}/${game}/Resources)
  install(FILES ${CMAKE_SOURCE_DIR}/Resources/xml/editions/${game}/resources_map.xml
    DESTINATION ${ORX_DATA_DIR}/${game}/Resources/xml/editions/${game})

  set(ORX_GAME ${game})
  set(ORX_BIN_TO_EXE ${bin_to_exe}/orxgame)
  set(ORX_BIN_TO_DATA ${bin_to_data}/${game})
  configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/launcher.sh.in ${stage}/${ORX_${game}_LAUNCHER} @ONLY)
  install(PROGRAMS ${stage}/${ORX_${game}_LAUNCHER} DESTINATION ${ORX_LAUNCHER_DIR})
  set(ORX_LAUNCHER ${ORX_${game}_LAUNCHER})
  set(ORX_TITLE "${ORX_${game}_TITLE}")
  set(ORX_WHAT "${ORX_${game}_WHAT}")
  string(TOUPPER ${ORX_LAUNCHER} ORX_LAUNCHER_UPPER)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/launcher.6.in ${stage}/${ORX_LAUNCHER}.6 @ONLY)
  add_custom_command(OUTPUT ${stage}/${ORX_LAUNCHER}.6.gz
    COMMAND gzip -9nf -k ${stage}/${ORX_LAUNCHER}.6
    DEPENDS ${stage}/${ORX_LAUNCHER}.6
    VERBATIM)
  list(APPEND manual_pages ${stage}/${ORX_LAUNCHER}.6.gz)
  install(FILES ${stage}/${ORX_LAUNCHER}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  # The menu runs the launcher by its full path: /usr/games is not on every session's PATH. The
  # prefix is only final at install time (cpack installs to /usr), so the file is written then;
  # the copy made now, for the configured prefix, is the one the tests validate.
  set(desktop_in ${CMAKE_SOURCE_DIR}/packaging/linux/${id}.desktop.in)
  set(ORX_LAUNCHER_PATH ${CMAKE_INSTALL_PREFIX}/${ORX_LAUNCHER_DIR}/${ORX_LAUNCHER})
  configure_file(${desktop_in} ${stage}/${id}.desktop @ONLY)
  install(CODE "
    set(ORX_LAUNCHER_PATH \"\${CMAKE_INSTALL_PREFIX}/${ORX_LAUNCHER_DIR}/${ORX_LAUNCHER}\")
    configure_file(\"${desktop_in}\" \"${stage}/installed/${id}.desktop\" @ONLY)
    file(INSTALL \"${stage}/installed/${id}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${id}.metainfo.xml.in ${stage}/${id}.metainfo.xml @ONLY)
  install(FILES ${stage}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(icon_dir ${ORX_INSTALL_STAGE}/icons/hicolor)
  add_custom_command(OUTPUT ${icon_dir}/scalable/apps/${id}.svg
    COMMAND art_gen --app-icon ${game} ${id} ${icon_dir}
    DEPENDS art_gen
    COMMENT "Drawing the ${game} desktop icon"
    VERBATIM)
  list(APPEND icon_outputs ${icon_dir}/scalable/apps/${id}.svg)
endforeach()
add_custom_target(packs ALL ${pack_commands} COMMENT "Packing each edition's content" VERBATIM)
add_dependencies(packs dist orxpack)
add_custom_target(app_icons ALL DEPENDS ${icon_outputs})
install(DIRECTORY ${ORX_INSTALL_STAGE}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package's own documents (any other install gets them too; they are small).
set(doc_stage ${ORX_INSTALL_STAGE}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${doc_stage}/changelog @ONLY)
add_custom_command(OUTPUT ${doc_stage}/changelog.gz
  COMMAND gzip -9nf -k ${doc_stage}/changelog
  DEPENDS ${doc_stage}/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${doc_stage}/changelog.gz ${manual_pages})
install(FILES ${doc_stage}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${ORX_PACKAGE_NAME})

include(cmake/Package.cmake)
