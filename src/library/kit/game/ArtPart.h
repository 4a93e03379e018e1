#pragma once
// A recipe that builds a named part of an art file as a fresh display subtree.
#include <string>

#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

inline rt::SymbolLibrary::Factory artPart(rt::ArtFiles& art, std::string file, std::string id) {
    return
        [&art, file = std::move(file), id = std::move(id)]() -> std::shared_ptr<rt::DisplayObject> {
            const rt::ArtNode* node = art.part(file, id);
            return node ? rt::buildDisplay(*node) : nullptr;
        };
}

// The same recipe for scenery that stays still behind a screen's moving things: it is kept as one
// picture, so what moves over it repaints through one raster instead of every piece of it.
inline rt::SymbolLibrary::Factory stillArt(rt::SymbolLibrary::Factory make) {
    return [make = std::move(make)]() -> std::shared_ptr<rt::DisplayObject> {
        auto made = make();
        if (made)
            made->setCacheAsBitmap(true);
        return made;
    };
}

}  // namespace sudrovan
