# What the build needs from the system, each with the Debian package that
# brings it. A missing piece stops the configure with a short message of ours
# naming that package, before CMake's own long explanation.

function(kova_manque quoi paquet)
  message(FATAL_ERROR
    "\nKOVA_CG : ${quoi} est introuvable.\n"
    "Sur Debian ou Ubuntu, installez le paquet : ${paquet}\n"
    "(scripts/kova installe tout ce qui manque). Ailleurs, cherchez le paquet "
    "de développement qui fournit ${quoi}.\n")
endfunction()

# Qt components and the Debian package of each. Charts needs Qt's OpenGL
# development files, which its package only recommends.
set(_kova_qt_paquets
  Core qt6-base-dev  Gui qt6-base-dev  Widgets qt6-base-dev
  PrintSupport qt6-base-dev  Network qt6-base-dev  Test qt6-base-dev
  OpenGL libqt6opengl6-dev  Svg qt6-svg-dev  Charts "qt6-charts-dev libqt6opengl6-dev")

macro(kova_trouver_qt)
  list(LENGTH _kova_qt_paquets _n)
  math(EXPR _dernier "${_n} - 1")
  foreach(_i RANGE 0 ${_dernier} 2)
    math(EXPR _j "${_i} + 1")
    list(GET _kova_qt_paquets ${_i} _composant)
    list(GET _kova_qt_paquets ${_j} _paquet)
    find_package(Qt6 QUIET COMPONENTS ${_composant})
    if(NOT Qt6${_composant}_FOUND)
      kova_manque("Qt 6 ${_composant}" "${_paquet}")
    endif()
  endforeach()
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Charts Svg Network Test)
endmacro()

macro(kova_trouver_test)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    kova_manque("GoogleTest" "libgtest-dev libgmock-dev")
  endif()
endmacro()

# libcurl (mail, file transfers) and OpenSSL's libcrypto (signatures of the
# downloaded updates), both for the network library.
macro(kova_trouver_reseau)
  find_package(CURL QUIET)
  if(NOT CURL_FOUND)
    kova_manque("libcurl" "libcurl4-openssl-dev")
  endif()
  find_package(OpenSSL QUIET COMPONENTS Crypto)
  if(NOT OpenSSL_FOUND OR NOT TARGET OpenSSL::Crypto)
    kova_manque("OpenSSL (libcrypto)" "libssl-dev")
  endif()
endmacro()

# libical: the tests check that the calendar events the model writes parse.
macro(kova_trouver_ical)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(ICAL QUIET IMPORTED_TARGET libical)
  endif()
  if(NOT TARGET PkgConfig::ICAL)
    kova_manque("libical" "libical-dev")
  endif()
endmacro()
