# CPack's last step for the zips (CPACK_POST_BUILD_SCRIPTS): every time that
# they record made the commit's, by cmake/zip-times.pl beside this file.
execute_process(
  COMMAND perl "${CMAKE_CURRENT_LIST_DIR}/zip-times.pl" "${CPACK_LAUNCHER_SOURCE_DATE}"
          ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
