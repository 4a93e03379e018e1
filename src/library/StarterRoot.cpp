/*
 * Runs the title scene from a 48-frame timeline built in code and counts the presses of its play
 * button. The symbol definition places the art by name, and the constructor then finds the button
 * by that same name and attaches the click listener. The listener looks the label up at each
 * press, so names in the timeline and in the class must be changed together.
 */
#include "library/StarterRoot.h"

#include "runtime/core/Trace.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

StarterRoot::StarterRoot(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    // The listener captures `this` and writes the counter, so it must not be called once the root
    // is gone.
    m_onPlay = [this](rt::Event&) {
        ++m_presses;
        rt::trace("play pressed " + std::to_string(m_presses));
        if (auto label = std::dynamic_pointer_cast<rt::TextField>(getChildByName("label")))
            label->setText("Pressed " + std::to_string(m_presses));
    };
    // The button exists on every frame: wire it once it is there.
    if (auto btn = std::dynamic_pointer_cast<rt::Container>(getChildByName("btnPlay"))) {
        btn->setButtonMode(true);
        // The parts inside the button take no mouse events of their own, so a press counts for the
        // button as a whole.
        btn->setMouseChildren(false);
        btn->addEventListener(rt::events::CLICK, m_onPlay);
    }
}

void defineStarterSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The maker keeps a copy of the id but only a reference to `art`, which must therefore live as
    // long as instances can be made. A missing part gives null.
    auto partMaker = [&art](std::string id) {
        return [&art, id] () -> std::shared_ptr<rt::DisplayObject> {
            const rt::ArtNode* node = art.part("title.svg", id);
            if (!node) return nullptr;
            return rt::buildDisplay(*node);
        };
    };
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "StarterRoot";
    t->totalFrames = 48;
    t->placements.push_back({"background", 1, 48, partMaker("background"), {}});
    // The bubble rises from (120, 560) to (640, 250) at 1.6 times its size by frame 24, then sinks
    // to (1160, 560) by frame 48. `to` is copied from `from`, which brings back the starting
    // height and scale; its tween is off as no key follows.
    rt::Keyframe from;
    from.frame = 1;
    from.x = 120;
    from.y = 560;
    from.tween = true;
    rt::Keyframe mid = from;
    mid.frame = 24;
    mid.x = 640;
    mid.y = 250;
    mid.scaleX = mid.scaleY = 1.6;
    rt::Keyframe to = from;
    to.frame = 48;
    to.x = 1160;
    to.tween = false;
    t->placements.push_back({"bubble", 1, 48, partMaker("bubble"), {from, mid, to}});
    t->placements.push_back({"btnPlay", 1, 48, partMaker("btnPlay"), {}});
    t->placements.push_back({"label", 1, 48, [] {
                                 auto text = std::make_shared<rt::TextField>();
                                 rt::TextStyle style;
                                 style.size = 44;
                                 style.bold = true;
                                 style.color = 0x2B2B3A;
                                 style.align = rt::TextStyle::Align::Center;
                                 // Box 600 wide at x 340: the centred text stands around x 640.
                                 text->setBoxSize(600, 64);
                                 text->setFormat(style);
                                 text->setText("Sudrovan");
                                 text->setPosition(340, 260);
                                 text->setMouseEnabled(false);
                                 return text;
                             }, {}});
    library.defineClip<StarterRoot>(t);
}

}  // namespace sudrovan
