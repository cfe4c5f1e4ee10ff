# `cmake --build build --target package`: what `cmake --install` installs, under /usr,
# as two Debian packages, and, when the web site has been built, its folder as
# torv-web-VERSION.tar.gz beside them:
# - torv_VERSION_ARCH.deb: the programs, their manual, desktop entries and icon (the
#   install rules that name no component: CMake's default component, Unspecified);
# - python3-torv_VERSION_ARCH.deb: the Python module (component python), when it is
#   built, so that the programs' users do not need Python.

# A browser build has no Debian package: the native tree makes both artifacts.
if(EMSCRIPTEN)
  return()
endif()

# The package's own documents, in /usr/share/doc/torv: the copyright file and the
# changelog, compressed as Debian wants it. The module's package has the same two in
# its own folder, as Debian wants for every package; `cmake --install` leaves that
# folder out (EXCLUDE_FROM_ALL: only a component install, as CPack's, copies it).
set(TORV_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_custom_command(
  OUTPUT ${TORV_CHANGELOG_GZ}
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/gzip.sh ${PROJECT_SOURCE_DIR}/share/changelog ${TORV_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/share/changelog ${PROJECT_SOURCE_DIR}/tools/gzip.sh
  VERBATIM)
add_custom_target(torv_changelog ALL DEPENDS ${TORV_CHANGELOG_GZ})
set(TORV_PACKAGE_DOCUMENTS ${PROJECT_SOURCE_DIR}/share/copyright ${TORV_CHANGELOG_GZ})
install(FILES ${TORV_PACKAGE_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(TARGET torv_python)
  install(FILES ${TORV_PACKAGE_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-torv
          COMPONENT python EXCLUDE_FROM_ALL)
endif()

# The changelog's newest entry names the version being packaged: a new version
# needs its entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/share/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^torv \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "share/changelog: the newest entry is not for torv ${PROJECT_VERSION}: ${newest}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/share/changelog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "TORV maintainers <maintainers@users.noreply.c-seed-6dd3745b.example>"
    CACHE STRING "the Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME torv)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-torv)
# Science, not games: Debian's games section is for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each package depends on the libraries its binaries link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module is built for one Python version and imports numpy.
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS ${TORV_PYTHON_DEPENDS})
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
"interactive one-dimensional cellular automata on a PC colour screen
Ten interactive programs for experimenting with one-dimensional cellular
automata: rules with 2, 3 or 4 states and radius 1 to 3 on a ring of 320
cells, their evolution as space-time pictures, rule and line editors and
stored rule catalogues.

In the four workbench programs (bench41, bench31, bench21, bench22), two
analysis menus: probability estimates (mean field, Monte Carlo, block and
self-consistent estimates) and de Bruijn diagrams (ancestors, still
configurations, cycles, gliders). The six compact programs (view23, view22,
view42, view43, view33, view32) show the evolution of rules of larger
neighbourhoods.

The programs emulate a PC colour screen in a window: an 80x25 text screen
and a 320x200 four-colour graphics screen. With --headless they run without
a window from a key script and write their screens as text or PNG files.")
if(TARGET torv_python)
  string(APPEND CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "

The Python module torv, which computes the same on numpy arrays, is in the
package python3-torv.")
endif()
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"Python 3 module for one-dimensional cellular automata (TORV)
The module torv is the engine and the analyses of the TORV programs for
Python, with the programs' exact results, numpy arrays in and out: the
evolution of rings of any length under rules with 2, 3 or 4 states and
radius 1 to 3 (complete and totalistic rules), rule numbers, the mean-field
and block estimates, Monte Carlo frequencies and the de Bruijn listings
(ancestors, still configurations, cycles, gliders).

The interactive programs are in the package torv.")

# The web site: a folder of static files from the browser build, packed when it is
# there at packaging time. An empty TORV_WEB_SITE_DIR means build-web/site in the
# sources.
set(TORV_WEB_SITE_DIR "" CACHE PATH "the built web site folder that the package target packs as torv-web-VERSION.tar.gz")
if(TORV_WEB_SITE_DIR)
  set(CPACK_TORV_WEB_SITE_DIR ${TORV_WEB_SITE_DIR})
else()
  set(CPACK_TORV_WEB_SITE_DIR ${PROJECT_SOURCE_DIR}/build-web/site)
endif()
set(CPACK_TORV_WEB_ARCHIVE torv-web-${PROJECT_VERSION})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/web-archive.cmake)

include(CPack)
