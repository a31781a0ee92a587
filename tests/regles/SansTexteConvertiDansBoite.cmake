# Fails when a C++ file under the folder DOSSIER passes a converted text to a
# message function or to an entry dialog's caption: their texts are UTF-8,
# and a text made Windows-1252 (CP(...), Utf8VersCp1252, DepuisQString)
# shows garbled in the box. A line is read together with the one before it,
# so that a call wrapped over two lines is seen whole; a call ends at the
# first ";", "{" or "}". Comments and string literals do not count. FAUTES
# is the number of faulty lines expected (0 unless told: the probes expect
# theirs).
#   cmake -DDOSSIER=<folder> [-DFAUTES=<n>] -P SansTexteConvertiDansBoite.cmake
file(GLOB_RECURSE _fichiers ${DOSSIER}/*.h ${DOSSIER}/*.cpp)
if(NOT _fichiers)
  message(FATAL_ERROR "no C++ file in ${DOSSIER}")
endif()
if(NOT DEFINED FAUTES)
  set(FAUTES 0)
endif()
set(_boites "AfficherErreur|AfficherAvertissement|AfficherInformation|DemanderConfirmation|AfficherMessage")
set(_boites "${_boites}|AfficherErreurStandard|CreerMessageForme|SaisirLibelle|SaisirCodeLibelle|SaisirSupplement")
set(_boites "${_boites}|SaisirRepas")
set(_conversions "CP|Utf8VersCp1252|DepuisQString")
set(_motif "(^|[^A-Za-z0-9_])(${_boites}) *\\(([^{}]*[^A-Za-z0-9_])?(${_conversions}) *\\(")
set(_fautes "")
foreach(_f ${_fichiers})
  file(READ ${_f} _texte)
  # A file that names no message function, or no conversion, holds no fault:
  # the walk line by line, the long part, is for the others.
  if(NOT _texte MATCHES "(${_boites})" OR NOT _texte MATCHES "(^|[^A-Za-z0-9_])(${_conversions})([^A-Za-z0-9_]|$)")
    continue()
  endif()
  # Comments and literals out, line by line so that a fault keeps its line.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _texte "${_texte}")
  # A ";" ends the call: kept as a mark the list does not cut at.
  string(REPLACE ";" "{" _texte "${_texte}")
  string(REPLACE "\n" ";" _lignes "${_texte}")
  set(_n 0)
  set(_avant "")
  foreach(_ligne IN LISTS _lignes)
    math(EXPR _n "${_n} + 1")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" _ligne "${_ligne}")
    string(REGEX REPLACE "'([^'\\\\]|\\\\.)*'" "''" _ligne "${_ligne}")
    string(REGEX REPLACE "//.*$" "" _ligne "${_ligne}")
    string(STRIP "${_ligne}" _ligne)
    set(_deux "${_avant} ${_ligne}")
    set(_avant "${_ligne}")
    if(_deux MATCHES "${_motif}")
      list(APPEND _fautes "${_f}:${_n}: ${_deux}")
      set(_avant "")
    endif()
  endforeach()
endforeach()
list(LENGTH _fautes _nombre)
if(NOT _nombre EQUAL FAUTES)
  list(JOIN _fautes "\n" _liste)
  message(FATAL_ERROR "${_nombre} converted text(s) given to a message box or a dialog's caption (expected "
                      "${FAUTES}); their texts are UTF-8: pass the literal itself, or Cp1252VersUtf8 of a "
                      "model text:\n${_liste}")
endif()
