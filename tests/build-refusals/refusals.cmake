# The build's refusals, a test each: a build of its own, configured with
# the cross toolchain (cmake/gp2x.cmake) and OPTIONS, and built where TARGET
# isn't -, by ctest --build-and-test, which must stop with the message that
# matches EXPECTED, a regular expression. A build that goes through says no
# such message, and fails.
#
# add_build_refusal(NAME SOURCE TARGET EXPECTED OPTIONS...): the test
# build.refuses_NAME, of the sources in SOURCE.
function(add_build_refusal name source target expected)
  set(build "${CMAKE_CURRENT_BINARY_DIR}/refusals/${name}")
  set(target_args "")
  if(NOT target STREQUAL "-")
    set(target_args --build-target ${target})
  endif()
  add_test(NAME build.refuses_${name}
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test "${source}" "${build}"
            --build-generator "${CMAKE_GENERATOR}" --build-makeprogram "${CMAKE_MAKE_PROGRAM}"
            ${target_args} --build-options
            "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/gp2x.cmake"
            -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF ${ARGN})
  set_tests_properties(build.refuses_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endfunction()

# TEXT as a regular expression that matches it alone.
function(launcher_literal_regex variable text)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
