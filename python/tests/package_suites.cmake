# What the installed-package and wheel tests share: the package must come
# from where it was put, not from anywhere else on the path, and the suites
# then run against it as they are in the source tree.
function(run_package_suites python expected_dir tests work_dir)
    set(ENV{PYTHONDONTWRITEBYTECODE} 1)
    execute_process(COMMAND ${python} ${tests}/where_loaded.py WORKING_DIRECTORY ${work_dir}
        OUTPUT_VARIABLE loaded OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" loaded "${loaded}")
    foreach(file IN LISTS loaded)
        cmake_path(IS_PREFIX expected_dir "${file}" NORMALIZE inside)
        if(NOT inside)
            message(FATAL_ERROR "${file} was loaded from outside ${expected_dir}")
        endif()
    endforeach()
    execute_process(COMMAND ${python} -m pytest -q -p no:cacheprovider ${tests} WORKING_DIRECTORY ${work_dir}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()
