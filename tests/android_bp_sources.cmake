# Passes when the sources Android.bp builds the library from are exactly the
# records' sources of records/registry.def: none missing, none besides.
# usage: cmake -DSOURCE_DIR=DIR -P android_bp_sources.cmake
include(${SOURCE_DIR}/cmake/Registry.cmake)
set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
vantorel_graphics_parse_registry(${SOURCE_DIR}/records/registry.def names families)
set(expected)
foreach(name family IN ZIP_LISTS names families)
    list(APPEND expected records/${family}/${name}.cpp)
endforeach()

file(READ ${SOURCE_DIR}/Android.bp blueprint)
if(NOT blueprint MATCHES "\n    srcs: \\[([^]]*)\\]")
    message(FATAL_ERROR "Android.bp has no srcs list in its library module")
endif()
string(REGEX MATCHALL "\"[^\"]+\"" patterns "${CMAKE_MATCH_1}")
set(built)
foreach(pattern IN LISTS patterns)
    string(REPLACE "\"" "" pattern ${pattern})
    file(GLOB matched RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${pattern})
    list(APPEND built ${matched})
endforeach()

set(missing ${expected})
list(REMOVE_ITEM missing ${built})
set(extra ${built})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
    message(FATAL_ERROR "Android.bp builds other sources than the registry's records:\n"
                        "  missing: ${missing}\n  besides the registry's: ${extra}")
endif()
