# The card check's sources, which each of its builds compiles: launcher-check
# (with launcher_check.cpp, CMakeLists.txt), make-card (tests/checker/) and
# the page (with page/page_api.cpp, page.cmake); and its headers, on which
# they depend. Full paths.
set(checker_sources card_check.cpp card_names.cpp place.cpp program_reader.cpp rules.cpp
                    verdict.cpp)
set(checker_headers card_check.h card_names.h console.h place.h program_reader.h rules.h status.h
    verdict.h)
list(TRANSFORM checker_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM checker_headers PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
