# Fails when a C++ file under the folder DOSSIER (sub-folders included, the
# folder EXCEPTE left out) holds a value at the int32 limits by hand: core's
# BornerMontant / BornerMontant128 / DiviserArrondi128 are the one place that
# does it, so that a sum is held the same way everywhere and its tests cover
# every caller. A line counts as a hand-made clamp when it
#   - calls a clamp with both int32 limits,
#   - compares with the int32 maximum and yields that maximum (a ternary or
#     an "if (...) return"), or the same with the minimum.
# A line is read together with the one before it, so that a call wrapped
# over two lines is seen whole. Comments and string literals do not count. FAUTES is the number of faulty
# lines expected (0 unless told: the probes expect theirs).
# With SOMMES set, the folder holds sums over records (the books, their
# screens' tables), which are held on 64 bits and never at the int32
# limits: a call of BornerMontant or BornerMontant128 there is a fault too.
#   cmake -DDOSSIER=<folder> [-DEXCEPTE=<folder>] [-DFAUTES=<n>] [-DSOMMES=1] -P SansBorneALaMain.cmake
file(GLOB_RECURSE _fichiers ${DOSSIER}/*.h ${DOSSIER}/*.cpp)
if(NOT _fichiers)
  message(FATAL_ERROR "no C++ file in ${DOSSIER}")
endif()
if(NOT DEFINED FAUTES)
  set(FAUTES 0)
endif()
set(_max "(INT32_MAX|std::numeric_limits<int32_t>::max\\(\\)|numeric_limits<int32_t>::max\\(\\))")
set(_min "(INT32_MIN|std::numeric_limits<int32_t>::min\\(\\)|numeric_limits<int32_t>::min\\(\\))")
set(_indice "INT32_M|numeric_limits<int32_t>")
if(SOMMES)
  set(_indice "${_indice}|BornerMontant")
endif()
set(_fautes "")
foreach(_f ${_fichiers})
  if(EXCEPTE)
    string(FIND "${_f}" "${EXCEPTE}/" _pos)
    if(_pos EQUAL 0)
      continue()
    endif()
  endif()
  file(READ ${_f} _texte)
  # A file that names no limit (nor, with SOMMES, a clamp of core) holds no
  # fault: the walk line by line, the long part, is for the others.
  if(NOT _texte MATCHES "${_indice}")
    continue()
  endif()
  # Comments and literals out, line by line so that a fault keeps its line.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _texte "${_texte}")
  string(REPLACE ";" "," _texte "${_texte}")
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
    if(SOMMES AND _deux MATCHES "BornerMontant(128)? *\\(")
      list(APPEND _fautes "${_f}:${_n}: ${_deux}")
      set(_avant "")
    elseif((_deux MATCHES "clamp" AND _deux MATCHES "${_min}" AND _deux MATCHES "${_max}")
       OR _deux MATCHES ">=? *${_max}[) ]*(\\?|return) *${_max}"
       OR _deux MATCHES "<=? *${_min}[) ]*(\\?|return) *${_min}")
      list(APPEND _fautes "${_f}:${_n}: ${_deux}")
      set(_avant "")
    endif()
  endforeach()
endforeach()
list(LENGTH _fautes _nombre)
if(NOT _nombre EQUAL FAUTES)
  list(JOIN _fautes "\n" _liste)
  if(SOMMES)
    message(FATAL_ERROR "${_nombre} value(s) held at the int32 limits (expected ${FAUTES}); "
                        "a sum over records is held on 64 bits (int64_t), whole:\n${_liste}")
  endif()
  message(FATAL_ERROR "${_nombre} value(s) held at the int32 limits by hand (expected ${FAUTES}); "
                      "call BornerMontant, BornerMontant128 or DiviserArrondi128 of LibKOVA/core/Calcul.h:\n${_liste}")
endif()
