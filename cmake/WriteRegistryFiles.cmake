# Writes the files that follow from records/registry.def into the source tree:
# each record's source records/<family>/<Name>.cpp, Graphics.h and
# RecordList.h. A source whose record has left the registry is removed; any
# other source under records/ stops the step. Run it after editing the
# registry, from the top of the sources:
#   cmake -P cmake/WriteRegistryFiles.cmake
# With -DCHECK=ON it writes nothing and fails, naming the files, when any
# differs from what it would write (the test registry_files_current).
cmake_minimum_required(VERSION 3.25)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(PROJECT_SOURCE_DIR ${root})
include(${CMAKE_CURRENT_LIST_DIR}/Registry.cmake)

set(banner "// Written from records/registry.def by cmake/WriteRegistryFiles.cmake. Edit the registry, then run it.")
set(header_dir ${VANTOREL_GRAPHICS_HEADER_DIR})
vantorel_graphics_parse_registry(${root}/records/registry.def names families_of)

set(paths)
set(texts)
# A function, not a macro: a macro's arguments would lose their backslashes.
function(add_file path text)
    set(paths ${paths} ${path} PARENT_SCOPE)
    # Held apart from the list, whose separator a text may contain.
    set(text_${path} "${text}" PARENT_SCOPE)
endfunction()

foreach(name family IN ZIP_LISTS names families_of)
    if(NOT EXISTS ${root}/${header_dir}/${name}.h)
        message(FATAL_ERROR "records/registry.def names ${name}, but its header ${header_dir}/${name}.h is missing")
    endif()
    add_file(records/${family}/${name}.cpp "${banner}
#include <aidl/vendor/vantorel/hardware/graphics/${name}.h>

#include \"core/record.h\"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(${name})

}  // namespace aidl::vendor::vantorel::hardware::graphics
")
endforeach()

set(includes)
set(sorted ${names})
list(SORT sorted)
foreach(name IN LISTS sorted)
    string(APPEND includes "#include <aidl/vendor/vantorel/hardware/graphics/${name}.h>\n")
endforeach()
add_file(${header_dir}/Graphics.h "${banner}
// Every record of the package, for users who want them all.
#pragma once

${includes}")

# What is written once per record outside its header (std::hash) takes the
# records from here.
set(entries)
foreach(name IN LISTS names)
    string(APPEND entries " \\\n    X(${name})")
endforeach()
add_file(${header_dir}/RecordList.h "${banner}
// Every record of the package, in registry order, as X(Name).
#pragma once

#define VANTOREL_GRAPHICS_RECORDS(X)${entries}
")

set(stale)
foreach(path IN LISTS paths)
    set(present "")
    if(EXISTS ${root}/${path})
        file(READ ${root}/${path} present)
    endif()
    if(NOT present STREQUAL text_${path})
        list(APPEND stale ${path})
        if(NOT CHECK)
            message(STATUS "Writing ${path}")
            file(WRITE ${root}/${path} "${text_${path}}")
        endif()
    endif()
endforeach()

file(GLOB present RELATIVE ${root} ${root}/records/*/*.cpp)
foreach(source IN LISTS present)
    if(NOT source IN_LIST paths)
        file(STRINGS ${root}/${source} first_line LIMIT_COUNT 1)
        if(NOT first_line STREQUAL banner)
            message(FATAL_ERROR "${source} is not in records/registry.def: a record's source is written "
                                "from its registry line")
        endif()
        list(APPEND stale ${source})
        if(NOT CHECK)
            message(STATUS "Removing ${source}: its record is no longer in records/registry.def")
            file(REMOVE ${root}/${source})
        endif()
    endif()
endforeach()

if(CHECK AND stale)
    list(JOIN stale "\n  " stale)
    message(FATAL_ERROR "these files are not what records/registry.def gives:\n  ${stale}\n"
                        "write them with `cmake -P cmake/WriteRegistryFiles.cmake` and commit them")
endif()
