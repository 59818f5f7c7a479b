# Holds docs/rules.md to the card check's table of its rules
# (checker/rules.cpp), as launcher-check --explain --format=markdown prints
# it. Where they differ, it fails with the text to put in its place, which
# it also writes to WORK.
# Usage: cmake -DSOURCE=DIR -DCHECK=LAUNCHER_CHECK -DWORK=DIR -P check-rules.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CHECK}" --explain --format=markdown
                OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR table STREQUAL "")
  message(FATAL_ERROR "FAIL: launcher-check --explain --format=markdown: status ${status}")
endif()
file(WRITE "${WORK}/rules.md" "${table}")
file(READ "${SOURCE}/docs/rules.md" written)
if(NOT written STREQUAL table)
  message(NOTICE "FAIL: docs/rules.md is not the table of checker/rules.cpp. Put this in its "
          "place (it is in ${WORK}/rules.md; launcher-check --explain --format=markdown "
          "prints it):\n${table}")
  message(SEND_ERROR "docs/rules.md differs from the check's table of its rules")
else()
  message(STATUS "ok: docs/rules.md is the check's table of its rules")
endif()
