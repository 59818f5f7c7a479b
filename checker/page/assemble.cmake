# check.html from its template, with the page's script and the compiled
# check in it, for the consoles CONSOLES (names, blank-separated; none for
# all): cmake -DTEMPLATE= -DSCRIPT= -DWASM= -DCONSOLES= -DOUT= -P assemble.cmake
file(READ "${TEMPLATE}" page)
file(READ "${SCRIPT}" script)
file(READ "${WASM}" wasm)
foreach(text script wasm)
  string(FIND "${${text}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${text} holds </script, which would end its script in the page")
  endif()
endforeach()
string(REPLACE "@CHECK_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@CHECK_WASM@" "${wasm}" page "${page}")
string(REPLACE "@CHECK_CONSOLES@" "${CONSOLES}" page "${page}")
file(WRITE "${OUT}" "${page}")
