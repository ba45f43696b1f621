# Passes when the files the configure writes from records/registry.def (the
# records' sources and Graphics.h) are as git holds them: a build without
# CMake (Android.bp) compiles the committed files, not the configured tree.
# usage: cmake -DGIT=git -DSOURCE_DIR=DIR -P generated_sources_committed.cmake
set(generated records include/aidl/vendor/vantorel/hardware/graphics/Graphics.h)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} diff --name-only -- ${generated}
    OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files --others --exclude-standard -- ${generated}
    OUTPUT_VARIABLE untracked COMMAND_ERROR_IS_FATAL ANY)
if(NOT changed STREQUAL "" OR NOT untracked STREQUAL "")
    message(FATAL_ERROR "the configure wrote these files from records/registry.def; add them to git "
                        "(git add records include), so that the committed tree builds the same library:\n"
                        "${changed}${untracked}")
endif()
