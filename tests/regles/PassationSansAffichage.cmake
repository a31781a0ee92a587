# Fails when one of the files FICHIERS (paths under DOSSIER, separated by
# "|") includes one of the headers INTERDITS (names, separated by "|"): the
# postings and the years' ends are what the books' display tables read, never
# the other way round.
#   cmake -DDOSSIER=<folder> -DFICHIERS=<a.cpp|b.h> -DINTERDITS=<X.h|Y.h> -P PassationSansAffichage.cmake
string(REPLACE "|" ";" _fichiers "${FICHIERS}")
string(REPLACE "|" ";" _interdits "${INTERDITS}")
set(_fautes "")
foreach(_f IN LISTS _fichiers)
  if(NOT EXISTS ${DOSSIER}/${_f})
    message(FATAL_ERROR "${DOSSIER}/${_f} is missing")
  endif()
  file(STRINGS ${DOSSIER}/${_f} _lignes REGEX "^[ \t]*#[ \t]*include")
  foreach(_ligne IN LISTS _lignes)
    foreach(_h IN LISTS _interdits)
      if(_ligne MATCHES "[\"/<]${_h}[\">]")
        list(APPEND _fautes "${_f}: ${_ligne}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_fautes)
  list(JOIN _fautes "\n" _fautes)
  message(FATAL_ERROR "a posting module includes a display table:\n${_fautes}")
endif()
