# Installs the build tree into a scratch prefix and runs the package's suites
# with nothing but that prefix: its Python package and its inspector.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DPYTHON=... -DPACKAGE_DIR=... -DBINDIR=... -DTESTS=... -P installed.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
set(ENV{PYTHONPATH} ${prefix}/${PACKAGE_DIR})
set(ENV{GRAPHICS_PARCEL} ${prefix}/${BINDIR}/graphics-parcel)
# The suites stay as they are in the source tree.
set(ENV{PYTHONDONTWRITEBYTECODE} 1)
# The package must come from the prefix, not from anywhere else on the path.
execute_process(COMMAND ${PYTHON} -c "import vantorel_graphics; print(vantorel_graphics.__file__)"
    OUTPUT_VARIABLE imported OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT imported STREQUAL "${prefix}/${PACKAGE_DIR}/vantorel_graphics/__init__.py")
    message(FATAL_ERROR "vantorel_graphics was imported from ${imported}, not from ${prefix}")
endif()
execute_process(COMMAND ${PYTHON} -m pytest -q -p no:cacheprovider ${TESTS} WORKING_DIRECTORY ${WORK_DIR}
    COMMAND_ERROR_IS_FATAL ANY)
