# The record registry, records/registry.def: one RECORD(id, family, Name)
# line per record. Configuring only reads it; the files that follow from it
# and are committed (each record's one-line source records/<family>/<Name>.cpp,
# the umbrella header Graphics.h, the X-list RecordList.h) are written by
# cmake/WriteRegistryFiles.cmake, run by hand after editing the registry, and
# the test registry_files_current checks that they are what it would write.
# They are committed because a build that does not run CMake (Android.bp)
# compiles the same files.

set(VANTOREL_GRAPHICS_HEADER_DIR include/aidl/vendor/vantorel/hardware/graphics)

# Parses the registry: OUT_NAMES gets the record names in registry order,
# OUT_FAMILIES the family of each, in the same order, and, when a fourth
# argument names it, that variable the id of each. A malformed line stops.
function(vantorel_graphics_parse_registry registry out_names out_families)
    file(STRINGS ${registry} lines REGEX "^RECORD\\(")
    set(ids)
    set(names)
    set(families)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^RECORD\\(([0-9]+), ([a-z][a-z0-9_]*), ([A-Za-z][A-Za-z0-9]*)\\)$")
            message(FATAL_ERROR "records/registry.def: not a registry line: ${line}\n"
                                "  expected RECORD(id, family, Name): a number, a lower-case family, a type name")
        endif()
        list(APPEND ids ${CMAKE_MATCH_1})
        list(APPEND families ${CMAKE_MATCH_2})
        list(APPEND names ${CMAKE_MATCH_3})
    endforeach()
    if(ARGC GREATER 3)
        set(${ARGV3} ${ids} PARENT_SCOPE)
    endif()
    set(${out_names} ${names} PARENT_SCOPE)
    set(${out_families} ${families} PARENT_SCOPE)
endfunction()

# For the build: OUT_SOURCES gets the records' committed sources, in registry
# order, OUT_FAMILIES the families in order of first appearance, and for each
# family F the variable GRAPHICS_FAMILY_F its records' names; and
# GRAPHICS_RECORD_NAMES, GRAPHICS_RECORD_FAMILIES and GRAPHICS_RECORD_IDS, one
# entry per record in registry order. A record without its header or its
# source stops the configure, naming what to do.
function(vantorel_graphics_read_registry registry out_sources out_families)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${registry})
    vantorel_graphics_parse_registry(${registry} names families_of ids)
    set(GRAPHICS_RECORD_NAMES ${names} PARENT_SCOPE)
    set(GRAPHICS_RECORD_FAMILIES ${families_of} PARENT_SCOPE)
    set(GRAPHICS_RECORD_IDS ${ids} PARENT_SCOPE)
    set(sources)
    set(families)
    foreach(name family IN ZIP_LISTS names families_of)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${VANTOREL_GRAPHICS_HEADER_DIR}/${name}.h)
            message(FATAL_ERROR "records/registry.def names ${name}, but its header "
                                "${VANTOREL_GRAPHICS_HEADER_DIR}/${name}.h is missing")
        endif()
        set(source ${PROJECT_SOURCE_DIR}/records/${family}/${name}.cpp)
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "records/${family}/${name}.cpp is missing: write the registry's files with\n"
                                "  cmake -P cmake/WriteRegistryFiles.cmake")
        endif()
        list(APPEND sources ${source})
        if(NOT family IN_LIST families)
            list(APPEND families ${family})
            set(GRAPHICS_FAMILY_${family})
        endif()
        list(APPEND GRAPHICS_FAMILY_${family} ${name})
    endforeach()
    foreach(family IN LISTS families)
        set(GRAPHICS_FAMILY_${family} ${GRAPHICS_FAMILY_${family}} PARENT_SCOPE)
    endforeach()
    set(${out_sources} ${sources} PARENT_SCOPE)
    set(${out_families} ${families} PARENT_SCOPE)
endfunction()
