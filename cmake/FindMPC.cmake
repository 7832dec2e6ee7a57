# MPC: the complex oracle of the accuracy suites. Gives MPC::MPC (which brings MPFR::MPFR).
find_package(MPFR QUIET)
find_path(MPC_INCLUDE_DIR mpc.h)
find_library(MPC_LIBRARY mpc)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPC REQUIRED_VARS MPC_LIBRARY MPC_INCLUDE_DIR MPFR_FOUND)
if(MPC_FOUND AND NOT TARGET MPC::MPC)
  add_library(MPC::MPC UNKNOWN IMPORTED)
  set_target_properties(MPC::MPC PROPERTIES IMPORTED_LOCATION "${MPC_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${MPC_INCLUDE_DIR}"
                        INTERFACE_LINK_LIBRARIES MPFR::MPFR)
endif()
mark_as_advanced(MPC_INCLUDE_DIR MPC_LIBRARY)
