/*
 * Searches an art tree by id in document order, so the first of duplicates wins and anonymous
 * nodes never match.
 */
#include "runtime/art/ArtNode.h"

namespace rt {

const ArtNode* findArtNode(const ArtNode& from, std::string_view id) {
    if (id.empty())
        return nullptr;
    if (from.id == id)
        return &from;
    for (const auto& child : from.children) {
        if (const ArtNode* found = findArtNode(child, id))
            return found;
    }
    return nullptr;
}

}  // namespace rt
