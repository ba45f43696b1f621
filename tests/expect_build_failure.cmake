# Builds TARGET in BUILD_DIR and passes when the build fails and its first
# error says MESSAGE: a mistake must be named by the first thing a developer
# reads, not somewhere in what follows.
# usage: cmake -DBUILD_DIR=DIR -DTARGET=NAME -DMESSAGE=TEXT -P expect_build_failure.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} built, but it must not")
endif()
string(REGEX MATCH "[^\n]*error:[^\n]*" first_error "${output}")
string(FIND "${first_error}" "${MESSAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the first error of ${TARGET} does not say \"${MESSAGE}\":\n${first_error}\n\nwhole output:\n${output}")
endif()
message(STATUS "${TARGET} stops the build with: ${first_error}")
