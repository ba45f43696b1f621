# Installs the build tree into a scratch prefix and runs the package's suites
# with nothing but that prefix: its Python package and its inspector.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DPYTHON=... -DPACKAGE_DIR=... -DBINDIR=... -DTESTS=... -P installed.cmake
include(${CMAKE_CURRENT_LIST_DIR}/package_suites.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
set(ENV{PYTHONPATH} ${prefix}/${PACKAGE_DIR})
set(ENV{GRAPHICS_PARCEL} ${prefix}/${BINDIR}/graphics-parcel)
run_package_suites(${PYTHON} ${prefix} ${TESTS} ${WORK_DIR})
