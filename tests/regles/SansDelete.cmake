# Fails when a C++ file of the folder DOSSIER or of its subfolders frees
# something with a delete expression: records are freed by the table that
# owns them (through std::unique_ptr), never by hand. Comments, string literals and deleted
# functions ("= delete") do not count.
#   cmake -DDOSSIER=<folder> -P SansDelete.cmake
file(GLOB_RECURSE _fichiers ${DOSSIER}/*.h ${DOSSIER}/*.cpp)
if(NOT _fichiers)
  message(FATAL_ERROR "no C++ file in ${DOSSIER}")
endif()
set(_fautes "")
foreach(_f ${_fichiers})
  file(READ ${_f} _texte)
  # A file without the word holds no fault: the walk line by line, the long
  # part, is for the others.
  if(NOT _texte MATCHES "(^|[^A-Za-z0-9_])delete([^A-Za-z0-9_]|$)")
    continue()
  endif()
  # Comments and literals out, line by line so that a fault keeps its line.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _texte "${_texte}")
  string(REPLACE ";" "," _texte "${_texte}")
  string(REPLACE "\n" ";" _lignes "${_texte}")
  set(_n 0)
  foreach(_ligne IN LISTS _lignes)
    math(EXPR _n "${_n} + 1")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" _ligne "${_ligne}")
    string(REGEX REPLACE "'([^'\\\\]|\\\\.)*'" "''" _ligne "${_ligne}")
    string(REGEX REPLACE "//.*$" "" _ligne "${_ligne}")
    string(REGEX REPLACE "=[ \t]*delete" "" _ligne "${_ligne}")
    if(_ligne MATCHES "(^|[^A-Za-z0-9_])delete([^A-Za-z0-9_]|$)")
      string(STRIP "${_ligne}" _ligne)
      list(APPEND _fautes "${_f}:${_n}: ${_ligne}")
    endif()
  endforeach()
endforeach()
if(_fautes)
  list(JOIN _fautes "\n" _fautes)
  message(FATAL_ERROR "a record is freed by hand (the owning table frees it):\n${_fautes}")
endif()
