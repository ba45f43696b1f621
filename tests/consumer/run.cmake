# Installs the build tree into a scratch prefix, checks the prefix's layout,
# then builds programs against the package as an outside project would,
# through its CMake package (HOW=cmake) or its pkg-config file
# (HOW=pkg-config), and runs them.
# GTEST_SOURCES are GoogleTest programs, built only through the CMake package.
# cmake -DBUILD_DIR=... -DSOURCES=a.cpp;b.cpp [-DGTEST_SOURCES=c.cpp] -DWORK_DIR=... -DINCLUDEDIR=... -DLIBDIR=... -DCXX=...
#       -DHOW=cmake -DPROJECT_DIR=... -DGENERATOR=... | -DHOW=pkg-config -DPKG_CONFIG=...  -P run.cmake
file(REMOVE_RECURSE ${WORK_DIR})
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}")
    endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# The parcel layer's headers carry the platform's names; in the prefix's
# shared include folder they would collide with the platform's own.
foreach(folder IN ITEMS android binder_host)
    if(EXISTS ${prefix}/${INCLUDEDIR}/${folder})
        message(FATAL_ERROR "${prefix}/${INCLUDEDIR}/${folder} must not be installed")
    endif()
endforeach()

if(HOW STREQUAL "cmake")
    # A list would split into several arguments on its way to the command.
    list(JOIN SOURCES "," consumer_sources)
    list(JOIN GTEST_SOURCES "," consumer_gtest_sources)
    run(${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_PREFIX_PATH=${prefix} -DCONSUMER_SOURCES=${consumer_sources}
        -DCONSUMER_GTEST_SOURCES=${consumer_gtest_sources})
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
elseif(HOW STREQUAL "pkg-config")
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs vantorel-graphics
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    file(MAKE_DIRECTORY ${WORK_DIR}/build)
    foreach(source IN LISTS SOURCES)
        get_filename_component(name ${source} NAME_WE)
        # pkg-config has no way to ask for "C++17 or later"; users pass it.
        run(${CXX} -std=c++17 ${source} ${flags} -o ${WORK_DIR}/build/${name})
    endforeach()
    # Nothing tells the program where a scratch prefix keeps its libraries.
    set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
    set(GTEST_SOURCES "")
else()
    message(FATAL_ERROR "HOW must be cmake or pkg-config, not '${HOW}'")
endif()
foreach(source IN LISTS SOURCES GTEST_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    run(${WORK_DIR}/build/${name})
endforeach()
