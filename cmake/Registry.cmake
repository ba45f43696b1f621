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

# Writes into DIR of the build tree the sources that expand MACRO for every
# record, a few records of one family to a source, each source including
# only its records' headers and then HEADER: a record's edit rebuilds one
# source per use, and each compile stays short. A family's records share its
# sources wherever they stand in the registry: a record appended to an
# earlier family joins that family's sources. MACRO takes (id, family,
# Name) with WITH_ID_AND_FAMILY, else (Name). Sets OUT to the sources.
function(vantorel_graphics_record_sources out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_ID_AND_FAMILY" "DIR;HEADER;MACRO;WHAT" "")
    set(records_per_source 4)
    set(sources)
    set(families ${GRAPHICS_RECORD_FAMILIES})
    list(REMOVE_DUPLICATES families)
    foreach(family IN LISTS families)
        set(part -1)
        set(in_part ${records_per_source})
        foreach(id record_family name IN ZIP_LISTS GRAPHICS_RECORD_IDS GRAPHICS_RECORD_FAMILIES GRAPHICS_RECORD_NAMES)
            if(NOT record_family STREQUAL family)
                continue()
            endif()
            if(in_part EQUAL records_per_source)
                math(EXPR part "${part} + 1")
                set(in_part 0)
                set(key ${family}_${part})
                list(APPEND sources ${arg_DIR}/${key}.cpp)
                set(includes_${key})
                set(expansions_${key})
            endif()
            math(EXPR in_part "${in_part} + 1")
            string(APPEND includes_${key} "#include <aidl/vendor/vantorel/hardware/graphics/${name}.h>\n")
            if(arg_WITH_ID_AND_FAMILY)
                string(APPEND expansions_${key} "${arg_MACRO}(${id}, ${family}, ${name})\n")
            else()
                string(APPEND expansions_${key} "${arg_MACRO}(${name})\n")
            endif()
        endforeach()
    endforeach()
    foreach(source IN LISTS sources)
        get_filename_component(key ${source} NAME_WE)
        file(CONFIGURE OUTPUT ${source} CONTENT "// ${arg_WHAT}, from records/registry.def.
${includes_${key}}
#include \"${arg_HEADER}\"

${expansions_${key}}")
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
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
