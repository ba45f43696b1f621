# Plants one fault at a time into a scratch copy of the registry and the
# files written from it, and expects the check of registry_files_current
# (cmake/WriteRegistryFiles.cmake -DCHECK=ON) to refuse each, naming what is
# wrong. The untouched copy must pass first.
# usage: cmake -DSOURCE_DIR=<top of the sources> -DWORK_DIR=<scratch folder> -P registry_files_check_refusals.cmake
cmake_minimum_required(VERSION 3.25)
set(header_dir include/aidl/vendor/vantorel/hardware/graphics)
# The cases name the registry's first and last records and its next id, so
# that they hold while records are added.
include(${SOURCE_DIR}/cmake/Registry.cmake)
vantorel_graphics_parse_registry(${SOURCE_DIR}/records/registry.def names families ids)
list(GET names 0 first)
list(GET families 0 first_family)
list(GET names -1 last)
list(GET families -1 last_family)
list(LENGTH ids next_id)

# What the fault is | the file it goes into | the text appended to it, or REMOVE
# to delete it, or REGISTRY_LAST to drop the registry's last line | what the
# refusal must name.
set(cases
    "a record's source edited|records/${first_family}/${first}.cpp|// edited by hand|records/${first_family}/${first}.cpp"
    "a record appended but its files not written|records/registry.def|RECORD(${next_id}, ${first_family}, AppendedLater)|records/${first_family}/AppendedLater.cpp"
    "the umbrella header short of a record|${header_dir}/Graphics.h|REMOVE|${header_dir}/Graphics.h"
    "the record list edited|${header_dir}/RecordList.h|// edited by hand|${header_dir}/RecordList.h"
    "a record's source left behind|records/registry.def|REGISTRY_LAST|records/${last_family}/${last}.cpp"
    "a hand-written source among the records|records/${first_family}/Helper.cpp|int helper()\;|records/${first_family}/Helper.cpp is not in records/registry.def")

function(fresh_copy)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(COPY ${SOURCE_DIR}/cmake/WriteRegistryFiles.cmake ${SOURCE_DIR}/cmake/Registry.cmake DESTINATION ${WORK_DIR}/cmake)
    file(COPY ${SOURCE_DIR}/records DESTINATION ${WORK_DIR})
    file(COPY ${SOURCE_DIR}/${header_dir}/ DESTINATION ${WORK_DIR}/${header_dir})
endfunction()

function(run_check out_result out_output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK=ON -P ${WORK_DIR}/cmake/WriteRegistryFiles.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

fresh_copy()
run_check(result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the untouched copy is refused, so no case below would mean anything:\n${output}")
endif()

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 path)
    list(GET case 2 plant)
    list(GET case 3 named)
    fresh_copy()
    if(plant STREQUAL "REMOVE")
        file(REMOVE ${WORK_DIR}/${path})
    elseif(plant STREQUAL "REGISTRY_LAST")
        file(STRINGS ${WORK_DIR}/${path} lines)
        list(POP_BACK lines)
        list(JOIN lines "\n" text)
        file(WRITE ${WORK_DIR}/${path} "${text}\n")
    else()
        if(path MATCHES "registry.def$")
            # A record's registry line arrives with its header.
            string(REGEX REPLACE ".*, ([A-Za-z0-9]+)\\)$" "\\1" name "${plant}")
            file(COPY_FILE ${WORK_DIR}/${header_dir}/${first}.h ${WORK_DIR}/${header_dir}/${name}.h)
        endif()
        file(APPEND ${WORK_DIR}/${path} "${plant}\n")
    endif()
    run_check(result output)
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    if(result EQUAL 0)
        string(APPEND failures "accepted: ${what}\n")
    elseif(NOT flat MATCHES "${named}")
        string(APPEND failures "refused without naming ${named}: ${what}\n${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
