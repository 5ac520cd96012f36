# What `cmake --install` puts beside the two programs, and the Debian packages that
# `cpack -G DEB` makes of it, installed below /usr: torix_VERSION_ARCH.deb (the programs,
# the documentation and the examples) and, with the Python module, python3-torix_VERSION_ARCH.deb
# (the package torix for the system Python; install-component "python").
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME torix)
set(CPACK_PACKAGE_VENDOR "TORIX developers")
set(CPACK_PACKAGE_CONTACT "TORIX developers <dev@torix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulation of inventory policies for one item with cyclic demand")
set(CPACK_PACKAGE_DESCRIPTION [[
Long-run rolling-horizon simulation of lot-sizing rules (Wagner-Whitin,
Silver-Meal, Least Unit Cost, Part-Period Balancing, an EOQ rule) and of the
(s,S) policy under forecast-error-prone demand; cost-optimal safety stocks,
(s,S) spread search, deterministic lot-sizing instances and batch experiment
files. A Qt window (torix) and a command-line tool (torix-cli) run the same
command code.]])
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs load decide the dependencies (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME torix)
if(TORIX_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-torix)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION "TORIX for Python: the package torix for notebooks and scripts")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${TORIX_PYTHON_NEXT_MINOR}), python3-numpy, python3-pandas")
endif()
include(CPack)
