# Assembles the view page's template from page.html, view.css and view.js
# and writes it to OUTPUT as a C++ source defining graphics_parcel::kViewPage.
#   cmake -DDIR=tools/view -DOUTPUT=view_assets.cpp -P embed.cmake
file(READ "${DIR}/page.html" page)
file(READ "${DIR}/view.css" style)
file(READ "${DIR}/view.js" script)
string(REPLACE "/* view.css */" "${style}" page "${page}")
string(REPLACE "/* view.js */" "${script}" page "${page}")

# A raw string literal keeps the files as they are; its end marker must not
# appear in them.
set(delimiter "view_page")
string(FIND "${page}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the view page holds )${delimiter}\", which would end its C++ string early")
endif()
# GCC takes long raw strings, but some compilers cap one literal; pieces of
# a few KiB each are joined by the compiler.
set(source "// Generated from tools/view/ by embed.cmake; edit those files instead.\n")
string(APPEND source "namespace graphics_parcel {\n\nextern const char* const kViewPage;\nconst char* const kViewPage =\n")
string(LENGTH "${page}" length)
set(at 0)
while(at LESS length)
    string(SUBSTRING "${page}" ${at} 4000 piece)
    string(APPEND source "R\"${delimiter}(${piece})${delimiter}\"\n")
    math(EXPR at "${at} + 4000")
endwhile()
string(APPEND source ";\n\n}  // namespace graphics_parcel\n")
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
