# cpack -G DEB: a Debian package of the installed tree under /usr. Library dependencies come
# from dpkg-shlibdeps; the rest are what the game loads or runs without linking to it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ORX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orxen Games")
set(CPACK_PACKAGE_CONTACT "${ORX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mahjong solitaire and colour nonograms")
# The body under the summary line; cpack indents it and turns empty lines into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Two casual puzzle games for the desktop, each with its own menu entry.

Jade Mahjong: take pairs of matching free tiles from layered layouts, in a
normal mode with gold tiles, goals and stars, or a relaxed mode in which the
whole board must be cleared.

Paper Nonograms: rebuild a picture of coloured cells from the clue numbers of
its rows and columns, with a limited number of lives.

Both keep up to seven player profiles with their progress and trophies.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens the OpenGL library at run time, so no link names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
# A survey page, when the configuration asks for one at exit, opens through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build" "/\\\\.git")
include(CPack)
