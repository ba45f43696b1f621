# Gives `target` an include root that holds only `folder` of the sources, so
# that `#include "folder/x.h"` works for what links the target and for
# nothing else: what a target may include is what it links. The root is a
# folder of the build tree with one link, named `folder`, to the sources.
function(vantorel_graphics_include_root target folder)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} INTERFACE ${root})
endfunction()
