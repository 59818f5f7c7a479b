# A folder of the tests' cache, for what takes minutes to build and is the
# same for every build on a machine (the consoles' C libraries, the card
# cases' kernels): named NAME-KEY, KEY the first 16 hex digits of a SHA-256
# of WORDS and of the contents of FILES, so that a change to any of them
# makes a folder of its own. It lies in CACHE or, when that is empty, in
# ~/.cache/gp2x-launcher/KIND.
#
# launcher_cache_folder(VARIABLE KIND CACHE NAME WORDS FILES...)
function(launcher_cache_folder variable kind cache name words)
  set(hashes "${words}\n")
  foreach(file IN LISTS ARGN)
    file(SHA256 "${file}" hash)
    get_filename_component(file_name "${file}" NAME)
    string(APPEND hashes "${hash} ${file_name}\n")
  endforeach()
  string(SHA256 key "${hashes}")
  string(SUBSTRING "${key}" 0 16 key)
  if(cache STREQUAL "")
    set(cache "$ENV{HOME}/.cache/gp2x-launcher/${kind}")
  endif()
  set(${variable} "${cache}/${name}-${key}" PARENT_SCOPE)
endfunction()
