# Fails unless the README holds PROGRAM whole, as one ```cpp block.
# cmake -DREADME=... -DPROGRAM=... -P readme_quotes.cmake
file(READ ${README} readme)
file(READ ${PROGRAM} program)
string(FIND "${readme}" "```cpp\n${program}```\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${README} must quote ${PROGRAM} exactly, in a ```cpp block")
endif()
