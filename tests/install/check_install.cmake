# Installs a built tree into a scratch prefix, moves it elsewhere (the installed files must not
# depend on where they were put), then builds and runs the consumer in consumer/ against it,
# once through find_package(qelfx) and once through pkg-config.
#   cmake -DBUILD_DIR= -DWORK_DIR= -DCONSUMER_DIR= -DGENERATOR= -DMAKE_PROGRAM= -DC_COMPILER=
#         -DVERSION= -DLIBDIR= -DBINDIR= -DINCLUDEDIR= [-DPKG_CONFIG=] [-DEXTRA_FLAGS=]
#         [-DTOOLCHAIN= -DEMULATOR=] -P check_install.cmake
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/staged)
file(RENAME ${WORK_DIR}/staged ${WORK_DIR}/tree)
set(tree ${WORK_DIR}/tree)

if(TOOLCHAIN)
  set(libs ${BINDIR}/qelfxr5.dll ${LIBDIR}/qelfxr5.lib)
  set(exe .exe)
else()
  set(libs ${LIBDIR}/libqelfxr5.so)
  set(exe "")
endif()
foreach(f ${INCLUDEDIR}/qelfx.h ${libs} ${LIBDIR}/cmake/qelfx/qelfxConfig.cmake
          ${LIBDIR}/pkgconfig/qelfx.pc)
  if(NOT EXISTS ${tree}/${f})
    message(FATAL_ERROR "the installed tree lacks ${f}")
  endif()
endforeach()

# The programs find the library: next to them on Windows, through the library path on Linux.
if(TOOLCHAIN)
  set(run_env ${CMAKE_COMMAND} -E env WINEDEBUG=-all)
else()
  set(run_env ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${tree}/${LIBDIR})
endif()
function(run_consumer what dir)
  if(TOOLCHAIN)
    file(COPY ${tree}/${BINDIR}/qelfxr5.dll DESTINATION ${dir})
  endif()
  run("${what}" ${run_env} ${EMULATOR} ${dir}/consumer${exe})
  if(NOT run_output MATCHES "consumer: qelfx ${VERSION}")
    message(FATAL_ERROR "${what} printed:\n${run_output}")
  endif()
  message(STATUS "${what}: ${run_output}")
endfunction()

# 1. find_package(qelfx) with the moved tree on CMAKE_PREFIX_PATH.
set(cm ${WORK_DIR}/cmake-consumer)
set(cfg -S ${CONSUMER_DIR} -B ${cm} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${tree}
        "-DCMAKE_C_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
if(MAKE_PROGRAM)
  list(APPEND cfg -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(TOOLCHAIN)
  list(APPEND cfg -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
run("configuring the find_package consumer" ${CMAKE_COMMAND} ${cfg})
file(STRINGS ${cm}/CMakeCache.txt found REGEX "^qelfx_DIR:")
if(NOT found STREQUAL "qelfx_DIR:PATH=${tree}/${LIBDIR}/cmake/qelfx")
  message(FATAL_ERROR "the consumer found another qelfx package: ${found}")
endif()
run("building the find_package consumer" ${CMAKE_COMMAND} --build ${cm})
run_consumer("find_package consumer" ${cm})

# 2. pkg-config, searching the moved tree only.
if(PKG_CONFIG)
  set(pc_env ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${tree}/${LIBDIR}/pkgconfig PKG_CONFIG_PATH=)
  run("pkg-config --modversion" ${pc_env} ${PKG_CONFIG} --modversion qelfx)
  string(STRIP "${run_output}" pc_version)
  if(NOT pc_version STREQUAL VERSION)
    message(FATAL_ERROR "pkg-config gives version '${pc_version}', the project is ${VERSION}")
  endif()
  run("pkg-config --cflags --libs" ${pc_env} ${PKG_CONFIG} --cflags --libs qelfx)
  separate_arguments(pc_flags UNIX_COMMAND "${run_output}")
  separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
  string(REGEX REPLACE "\\..*" "" major "${VERSION}")
  set(pc ${WORK_DIR}/pc-consumer)
  file(MAKE_DIRECTORY ${pc})
  run("building the pkg-config consumer" ${C_COMPILER} -O2 ${extra} -DQELFX_EXPECTED_MAJOR=${major}
      ${CONSUMER_DIR}/consumer.c ${pc_flags} -o ${pc}/consumer${exe})
  run_consumer("pkg-config consumer" ${pc})
endif()
