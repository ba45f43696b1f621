# Include roots that each hold one folder of the sources, so that
# `#include "folder/x.h"` works where the root is given and nowhere else: what
# a target may include is what it links. A root is a folder of the build tree
# with one link, named `folder`, to the sources.
function(vantorel_graphics_folder_root folder out)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# For what links `target`.
function(vantorel_graphics_include_root target folder)
    vantorel_graphics_folder_root(${folder} root)
    target_include_directories(${target} INTERFACE ${root})
endfunction()

# For every target of the calling folder's CMakeLists.txt, for programs that
# include their own folder's headers as "folder/x.h".
function(vantorel_graphics_own_include_root folder)
    vantorel_graphics_folder_root(${folder} root)
    include_directories(${root})
endfunction()
