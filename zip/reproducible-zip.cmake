# CPack's last step for the zips (CPACK_POST_BUILD_SCRIPTS): each made the
# same bytes wherever and whenever it was packed, by reproducible-zip.pl
# beside this file, with the commit's time.
execute_process(
  COMMAND perl "${CMAKE_CURRENT_LIST_DIR}/reproducible-zip.pl" "${CPACK_LAUNCHER_SOURCE_DATE}"
          ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
