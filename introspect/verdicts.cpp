/*
 * Walks a decoded tree, testing each node's presence flag and then its frame against its
 * container's, and collects the findings as path-prefixed lines.
 */
#include "introspect/verdicts.h"

namespace graphics_introspect {

std::vector<std::string> frameWarnings(const Node& root) {
    std::vector<std::string> warnings;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node* container) {
        const std::string where = qualifiedPath(root, path) + ": ";
        // A flag of 0 draws no warning here, since it already fails the record's read.
        if (node.flag && *node.flag != 0 && *node.flag != 1) {
            warnings.push_back(where + "presence flag " + std::to_string(*node.flag) +
                               " where a writer sends 1; the library reads it as present");
        }
        if (!node.frame) return;
        // A non-null container must itself have a frame, as that frame is dereferenced here.
        for (const std::string& problem : frameProblems(*node.frame, container ? &*container->frame : nullptr)) {
            warnings.push_back(where + problem);
        }
    });
    return warnings;
}

}  // namespace graphics_introspect
