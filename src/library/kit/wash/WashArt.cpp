/*
 * Turns parts of the washing art file into display objects for timelines, either as a single
 * container or split into one placement per child. In both cases the art is looked up again
 * whenever a factory runs, so `art` has to outlive the factories, which hold it by reference.
 */
#include "library/kit/wash/WashArt.h"

namespace sudrovan::washArt {

rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string id) {
    return [&art, id = std::move(id)]() -> std::shared_ptr<rt::DisplayObject> {
        auto built = std::make_shared<rt::Container>();
        // A missing part gives an empty container and not null, so callers can use the result
        // without a check.
        if (const rt::ArtNode* node = art.part(FILE, id))
            rt::buildChildrenInto(*built, *node);
        built->setMouseEnabled(false);
        built->setMouseChildren(false);
        return built;
    };
}

void placeChildren(rt::Timeline& timeline, rt::ArtFiles& art, const std::string& id, int first,
                   int last) {
    // This first lookup only settles how many placements there are and their names; a missing part
    // adds none.
    const rt::ArtNode* node = art.part(FILE, id);
    if (!node)
        return;
    for (size_t i = 0; i < node->children.size(); ++i)
        timeline.placements.push_back({node->children[i].id,
                                       first,
                                       last,
                                       [&art, id, i]() -> std::shared_ptr<rt::DisplayObject> {
                                           // The factory finds the child again by part id and
                                           // index instead of keeping a pointer to the node. The
                                           // index therefore has to be checked again, and a child
                                           // that is not found gives null.
                                           const rt::ArtNode* n = art.part(FILE, id);
                                           if (!n || i >= n->children.size())
                                               return nullptr;
                                           const rt::ArtNode& c = n->children[i];
                                           if (!c.id.empty())
                                               return rt::buildDisplay(c);
                                           // Anonymous drawing: wrapped so that it keeps its own
                                           // transform.
                                           rt::ArtNode wrapper;
                                           // buildChildrenInto builds the children of the node it
                                           // is given, so the drawing is copied in as the
                                           // wrapper's only child; passing `c` itself would build
                                           // what lies beneath it.
                                           wrapper.children.push_back(c);
                                           auto built = std::make_shared<rt::Container>();
                                           rt::buildChildrenInto(*built, wrapper);
                                           return built;
                                       },
                                       {}});
}

}  // namespace sudrovan::washArt
