# Builds the wheel, installs it with pip into a fresh virtual environment that
# sees the system's packages (numpy, pytest) and runs the package's suites
# there, from a folder of their own and with no PYTHONPATH.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DPYTHON=... -DWHEEL_DIR=... -DINSPECTOR=... -DTESTS=... -P wheel.cmake
include(${CMAKE_CURRENT_LIST_DIR}/package_suites.cmake)
file(REMOVE_RECURSE ${WORK_DIR} ${WHEEL_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target python_wheel OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(GLOB wheel ${WHEEL_DIR}/vantorel_graphics-*.whl)
set(venv ${WORK_DIR}/venv)
execute_process(COMMAND ${PYTHON} -m venv --system-site-packages ${venv} COMMAND_ERROR_IS_FATAL ANY)
unset(ENV{PYTHONPATH})
set(ENV{PIP_DISABLE_PIP_VERSION_CHECK} 1)
execute_process(COMMAND ${venv}/bin/python -m pip install --no-index --no-cache-dir ${wheel} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
set(ENV{GRAPHICS_PARCEL} ${INSPECTOR})
# A library of the record library's name in the environment's lib/, without
# its symbols (the parcel layer's, renamed): the wheel's module must load
# its own copy, from the package's folder, and never this one.
execute_process(COMMAND ${venv}/bin/python -c "import sysconfig; print(sysconfig.get_path('platlib'))"
    OUTPUT_VARIABLE platlib OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(GLOB parcel_layer ${platlib}/vantorel_graphics/libbinder_ndk.so*)
file(COPY_FILE ${parcel_layer} ${venv}/lib/vendor.vantorel.hardware.graphics-V1-ndk.so)
run_package_suites(${venv}/bin/python ${platlib}/vantorel_graphics ${TESTS} ${WORK_DIR})
