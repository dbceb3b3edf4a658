# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes quorvanta_<version>_<arch>.deb
# of everything `cmake --install` puts in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvanta)
set(CPACK_PACKAGE_VENDOR Halvetto)
set(CPACK_PACKAGE_CONTACT "Halvetto <${QUORVANTA_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVANTA_HOMEPAGE}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop mathematics toolbox")
# Debian shows the long description as written: lines of at most 79 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Quorvanta gathers seven small calculators in one window: a plotter for\n"
  "formulas y = f(x) typed as text; one number with its divisors, prime\n"
  "factors, powers, roots, factorial and its notation in every base from 2\n"
  "to 36; conversion and arithmetic between number bases; tables of the\n"
  "divisors and the primes of a range; linear and quadratic equations; the\n"
  "least common multiple, the greatest common divisor and the prime\n"
  "factorisation.\n"
  "\n"
  "Captions and messages come from exchangeable language files (English and\n"
  "Russian are included). The command-line program quorvanta-cli runs the\n"
  "same pages from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries are found by dpkg-shlibdeps; the scale numbers' font and the
# desktop opener are used at run time only, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG writer is named as well, for builds where shlibdeps is off.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils, libqt6svg6, qt6-translations-l10n")

include(CPack)
