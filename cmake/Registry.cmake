# Reads the record registry (records/registry.def, one RECORD(id, family,
# Name) line per record) and writes what follows from it: each record's
# one-line source, records/<family>/<Name>.cpp, the umbrella header
# Graphics.h and the X-list of the records, RecordList.h. All are written
# into the source tree and committed, so that a build that does not run
# CMake (Android.bp) compiles the same files; a file
# is rewritten only when its text changes, so an unchanged record is not
# rebuilt. A generated source whose record has left the registry is removed;
# any other source under records/ stops the configure, as does a record
# without its header.
#
# Sets OUT_SOURCES to the records' sources, in registry order, OUT_FAMILIES to
# the families in order of first appearance, and for each family F the
# variable GRAPHICS_FAMILY_F to its records' names.
function(vantorel_graphics_read_registry registry out_sources out_families)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${registry})
    get_filename_component(root ${registry} DIRECTORY)
    get_filename_component(root ${root} DIRECTORY)
    set(header_dir include/aidl/vendor/vantorel/hardware/graphics)
    set(banner "// Generated from records/registry.def when CMake configures the build. Edit the registry, not this file.")

    file(STRINGS ${registry} lines REGEX "^RECORD\\(")
    set(sources)
    set(names)
    set(families)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^RECORD\\(([0-9]+), ([a-z][a-z0-9_]*), ([A-Za-z][A-Za-z0-9]*)\\)$")
            message(FATAL_ERROR "records/registry.def: not a registry line: ${line}\n"
                                "  expected RECORD(id, family, Name): a number, a lower-case family, a type name")
        endif()
        set(family ${CMAKE_MATCH_2})
        set(name ${CMAKE_MATCH_3})
        if(NOT EXISTS ${root}/${header_dir}/${name}.h)
            message(FATAL_ERROR "records/registry.def names ${name}, but its header ${header_dir}/${name}.h is missing")
        endif()
        set(source ${root}/records/${family}/${name}.cpp)
        _vantorel_graphics_write_if_changed(${source} "${banner}
#include <aidl/vendor/vantorel/hardware/graphics/${name}.h>

#include \"core/record.h\"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(${name})

}  // namespace aidl::vendor::vantorel::hardware::graphics
")
        list(APPEND sources ${source})
        list(APPEND names ${name})
        if(NOT family IN_LIST families)
            list(APPEND families ${family})
            set(GRAPHICS_FAMILY_${family})
        endif()
        list(APPEND GRAPHICS_FAMILY_${family} ${name})
    endforeach()

    file(GLOB present CONFIGURE_DEPENDS ${root}/records/*/*.cpp)
    foreach(source IN LISTS present)
        if(NOT source IN_LIST sources)
            file(RELATIVE_PATH relative ${root} ${source})
            file(STRINGS ${source} first_line LIMIT_COUNT 1)
            if(NOT first_line STREQUAL banner)
                message(FATAL_ERROR "${relative} is not in records/registry.def: a record's source is generated "
                                    "from its registry line")
            endif()
            message(STATUS "Removing ${relative}: its record is no longer in records/registry.def")
            file(REMOVE ${source})
        endif()
    endforeach()

    set(includes)
    set(sorted ${names})
    list(SORT sorted)
    foreach(name IN LISTS sorted)
        string(APPEND includes "#include <aidl/vendor/vantorel/hardware/graphics/${name}.h>\n")
    endforeach()
    _vantorel_graphics_write_if_changed(${root}/${header_dir}/Graphics.h "${banner}
// Every record of the package, for users who want them all.
#pragma once

${includes}")

    # What is written once per record outside its header (std::hash) takes
    # the records from here.
    set(entries)
    foreach(name IN LISTS names)
        string(APPEND entries " \\\n    X(${name})")
    endforeach()
    _vantorel_graphics_write_if_changed(${root}/${header_dir}/RecordList.h "${banner}
// Every record of the package, in registry order, as X(Name).
#pragma once

#define VANTOREL_GRAPHICS_RECORDS(X)${entries}
")

    foreach(family IN LISTS families)
        set(GRAPHICS_FAMILY_${family} ${GRAPHICS_FAMILY_${family}} PARENT_SCOPE)
    endforeach()
    set(${out_sources} ${sources} PARENT_SCOPE)
    set(${out_families} ${families} PARENT_SCOPE)
endfunction()

# Splits each family of the registry into runs of at most `per_source`
# records, in registry order, for sources that each instantiate a few
# records: sets OUT_PARTS to one "family|part|Type,Type" entry per run, the
# types by their C++ names. Call after vantorel_graphics_read_registry.
function(vantorel_graphics_family_parts per_source out_parts)
    set(parts)
    foreach(family IN LISTS GRAPHICS_FAMILIES)
        list(TRANSFORM GRAPHICS_FAMILY_${family} PREPEND "aidl::vendor::vantorel::hardware::graphics::"
             OUTPUT_VARIABLE records)
        list(LENGTH records count)
        math(EXPR last_part "(${count} - 1) / ${per_source}")
        foreach(part RANGE ${last_part})
            math(EXPR first "${part} * ${per_source}")
            list(SUBLIST records ${first} ${per_source} types)
            list(JOIN types "," types)
            list(APPEND parts "${family}|${part}|${types}")
        endforeach()
    endforeach()
    set(${out_parts} ${parts} PARENT_SCOPE)
endfunction()

# Sets `family`, `part` and `types` in the caller from one entry of
# vantorel_graphics_family_parts, the types joined by `joiner`.
macro(vantorel_graphics_unpack_family_part entry joiner)
    string(REPLACE "|" ";" _fields "${entry}")
    list(GET _fields 0 family)
    list(GET _fields 1 part)
    list(GET _fields 2 types)
    string(REPLACE "," "${joiner}" types "${types}")
endmacro()

function(_vantorel_graphics_write_if_changed path content)
    if(EXISTS ${path})
        file(READ ${path} present)
        if(present STREQUAL content)
            return()
        endif()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    message(STATUS "Writing ${relative} from records/registry.def")
    file(WRITE ${path} "${content}")
endfunction()
