# Copies what a build without its tests reads, of the sources in SOURCE, to
# COPY, with LINE added at the end of its file FILE.
# Usage: cmake -DSOURCE=DIR -DCOPY=DIR -DFILE=PATH -DLINE=TEXT -P source-with-a-line.cmake
file(REMOVE_RECURSE "${COPY}")
file(MAKE_DIRECTORY "${COPY}")
foreach(part CMakeLists.txt LICENSE cmake zip src)
  file(COPY "${SOURCE}/${part}" DESTINATION "${COPY}")
endforeach()
file(APPEND "${COPY}/${FILE}" "${LINE}\n")
