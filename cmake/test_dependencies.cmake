# Finds what the test suites need and sets QELFX_TESTS_MISSING to the list of what is absent
# ("GoogleTest", "MPFR", "MPC") and QELFX_TESTS_PACKAGES to the Debian packages that bring it.
#   Linux:   GoogleTest (installed), MPFR and MPC (the accuracy oracle).
#   Windows: GoogleTest's sources (QELFX_GTEST_SOURCE_DIR), built with the cross compiler.
# To build as if one were absent: -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON (likewise MPFR, MPC),
# or hide a prefix from every search, e.g. -DCMAKE_IGNORE_PREFIX_PATH="/usr;/".
set(QELFX_TESTS_MISSING "")
set(QELFX_TESTS_PACKAGES "")
if(WIN32)
  set(QELFX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows test build")
  if(CMAKE_DISABLE_FIND_PACKAGE_GTest OR NOT EXISTS ${QELFX_GTEST_SOURCE_DIR}/CMakeLists.txt)
    list(APPEND QELFX_TESTS_MISSING "GoogleTest sources")
    list(APPEND QELFX_TESTS_PACKAGES googletest)
  endif()
else()
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND QELFX_TESTS_MISSING GoogleTest)
    list(APPEND QELFX_TESTS_PACKAGES libgtest-dev)
  endif()
  find_package(MPFR QUIET)
  if(NOT MPFR_FOUND)
    list(APPEND QELFX_TESTS_MISSING MPFR)
    list(APPEND QELFX_TESTS_PACKAGES libmpfr-dev)
  endif()
  find_package(MPC QUIET)
  if(NOT MPC_FOUND)
    list(APPEND QELFX_TESTS_MISSING MPC)
    list(APPEND QELFX_TESTS_PACKAGES libmpc-dev)
  endif()
endif()
