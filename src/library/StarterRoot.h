#pragma once
// The first root of the application: the title scene with a bubble drifting across and a play
// button. It proves the runtime end to end until the game's own root takes its place.
#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Clip.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

class StarterRoot : public rt::Clip {
public:
    explicit StarterRoot(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "StarterRoot"; }
    int presses() const { return m_presses; }

private:
    rt::Listener m_onPlay;
    int m_presses = 0;
};

// Defines "StarterRoot" and the art symbols it places.
void defineStarterSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
