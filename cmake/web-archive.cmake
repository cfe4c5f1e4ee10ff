# Run by CPack after the Debian package is made: packs the web site folder
# CPACK_TORV_WEB_SITE_DIR, when it exists, as CPACK_TORV_WEB_ARCHIVE.tar.gz in the
# package directory, its files under one folder of that name. Without the folder it
# does nothing.
if(NOT IS_DIRECTORY "${CPACK_TORV_WEB_SITE_DIR}")
  return()
endif()
set(stage "${CPACK_TOPLEVEL_DIRECTORY}/web")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY "${CPACK_TORV_WEB_SITE_DIR}/" DESTINATION "${stage}/${CPACK_TORV_WEB_ARCHIVE}")
set(archive "${CPACK_PACKAGE_DIRECTORY}/${CPACK_TORV_WEB_ARCHIVE}.tar.gz")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar czf "${archive}" --format=gnutar "${CPACK_TORV_WEB_ARCHIVE}"
  WORKING_DIRECTORY "${stage}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packing ${CPACK_TORV_WEB_SITE_DIR} as ${archive} failed")
endif()
message(STATUS "web site: ${archive}")
