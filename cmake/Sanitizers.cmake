# Sanitizer builds: VANTOREL_GRAPHICS_SANITIZE names the sanitizers
# ("address,undefined", "thread"), compiled into every target. Findings end
# the process, so any report fails the test that caused it.
set(VANTOREL_GRAPHICS_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

# What the shared libraries link with to prove they resolve every symbol.
set(VANTOREL_GRAPHICS_NO_UNDEFINED -Wl,--no-undefined)

if(VANTOREL_GRAPHICS_SANITIZE)
    add_compile_options(-fsanitize=${VANTOREL_GRAPHICS_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VANTOREL_GRAPHICS_SANITIZE})
    # Clang links the sanitizer runtime into executables only; the shared
    # libraries take its symbols from the executable when loaded.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(VANTOREL_GRAPHICS_NO_UNDEFINED "")
    endif()
endif()
