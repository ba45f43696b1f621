# The layout files of released versions, pinned by checksum. Regenerating a
# released file (`schema > layout/v1.txt`) after a field-list change makes
# the frozen-layout tests agree with the change; this check still fails. A
# version's line is added once, when it is released, and never changes.
# Run as: cmake -DLAYOUT_DIR=<folder> -P released_layouts.cmake
set(released
    "v1.txt 50b31cbc4e2a76b14459140fb17fd7c92cb79da4aae12a3e439fe9d4d6067941"
    "v1.json e118c497682336bfc5b42baad3ca67084a4dcb8a729874da3ef04c8d42b60ad0")
foreach(entry IN LISTS released)
    separate_arguments(entry)
    list(GET entry 0 file)
    list(GET entry 1 expected)
    if(NOT EXISTS ${LAYOUT_DIR}/${file})
        message(SEND_ERROR "${LAYOUT_DIR}/${file}: a released layout is missing")
        continue()
    endif()
    file(SHA256 ${LAYOUT_DIR}/${file} actual)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${LAYOUT_DIR}/${file} is not the file that was released (SHA-256 ${actual}, "
                           "released ${expected}); a released layout never changes, a new version gets new files")
    endif()
endforeach()
