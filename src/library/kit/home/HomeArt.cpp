/*
 * Turns parts of art files into display pieces and buttons. The builders stack: artPiece() makes
 * the bare subtree, backdropPiece() adds bitmap caching to it, and the breathing button's timeline
 * calls it anew for its picture.
 */
#include "library/kit/home/HomeArt.h"

namespace sudrovan::home {

std::shared_ptr<rt::Container> artPiece(rt::ArtFiles& art, const char* file, const char* id) {
    auto piece = std::make_shared<rt::Container>();
    if (const rt::ArtNode* node = art.part(file, id))
        rt::buildChildrenInto(*piece, *node);
    piece->setMouseEnabled(false);
    return piece;
}

std::shared_ptr<rt::Container> backdropPiece(rt::ArtFiles& art, const char* file, const char* id) {
    auto piece = artPiece(art, file, id);
    piece->setCacheAsBitmap(true);
    return piece;
}

std::shared_ptr<rt::Clip> badgeButton(std::shared_ptr<rt::Container> badge) {
    auto button = std::make_shared<rt::Clip>();
    button->addChild(std::move(badge));
    button->setButtonMode(true);
    return button;
}

void defineBreathingButton(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* file,
                           const char* symbol, const char* part, double pulse) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = symbol;
    t->totalFrames = 44;
    // The recipe keeps `art` by reference and `file` and `part` as bare pointers, so all three
    // must live as long as the symbol can be instantiated.
    t->placements.push_back({"art",
                             1,
                             44,
                             [&art, file, part] { return artPiece(art, file, part); },
                             {key({.frame = 1, .scale = 0.2}), key({.frame = 6, .scale = 1.18}),
                              key({.frame = 10, .scale = 0.96}), key({.frame = 13}),
                              key({.frame = 28, .scale = pulse}), key({.frame = 44})}});
    std::shared_ptr<const rt::Timeline> shared = std::move(t);
    library.define(symbol, [shared] {
        auto button = std::make_shared<rt::Clip>(shared);
        button->setButtonMode(true);
        // A shared pointer held by the clip's own script would keep the clip alive for ever, so
        // the script takes a plain one.
        rt::Clip* self = button.get();
        // Index 43 is frame 44. Going back to 13 skips the pop-up, and the loop has no jump
        // because both frames stand at scale 1.
        button->addFrameScript(shared->totalFrames - 1, [self] { self->gotoAndPlay(13); });
        return button;
    });
}

}  // namespace sudrovan::home
