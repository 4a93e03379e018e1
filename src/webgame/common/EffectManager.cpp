/*
 * Turns EFFECT events from the bus into clips played once on a layer. init must run first, as it
 * stores the layer, subscribes onEffect and builds the blocker. onEffect puts the named clip on
 * the layer with the blocker above it, and a script on the clip's last frame calls endEffect,
 * which takes both off. All of this shares one static state, so there is a single layer and a
 * single blocker at a time.
 */
#include "webgame/common/EffectManager.h"

#include <cmath>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {
struct EffectState {
    // Weak, so that this static state does not keep the layer alive after its scene.
    std::weak_ptr<rt::Container> m_container;
    std::shared_ptr<rt::Container> m_moduleSp;
    uint64_t subscribedBus = 0;
};
EffectState& state() {
    static EffectState s;
    return s;
}

void endEffect(const std::weak_ptr<rt::Clip>& weak) {
    auto effect = weak.lock();
    if (!effect)
        return;
    effect->stop();
    effect->addFrameScript(effect->totalFrames() - 1, {});
    auto& s = state();
    auto layer = s.m_container.lock();
    // The parent test covers a blocker that another effect's end has already taken off, or a new
    // one from a later init that was never added.
    if (layer && s.m_moduleSp && s.m_moduleSp->parent() == layer.get())
        layer->removeChild(*s.m_moduleSp);
    if (auto* parent = effect->parent())
        parent->removeChild(*effect);
}
}  // namespace

void EffectManager::init(const std::shared_ptr<rt::Container>& container) {
    auto& s = state();
    s.m_container = container;
    // Handlers stay for the life of a bus, so a second init on the same bus must not subscribe
    // again, or one event would play its effect twice. After API::reset the generation differs and
    // the next init subscribes to the new bus.
    if (s.subscribedBus != API::generation()) {
        s.subscribedBus = API::generation();
        API::eventListener().add(GameType::EFFECT, &EffectManager::onEffect);
    }
    // Used when the container is null or on no stage yet. The blocker's size is fixed here and
    // does not follow a later change of the stage.
    double w = 1280, h = 768;
    if (rt::Stage* stage = container ? container->stage() : nullptr) {
        w = stage->stageWidth();
        h = stage->stageHeight();
    }
    s.m_moduleSp = std::make_shared<rt::Container>();
    s.m_moduleSp->setName("effectBlocker");
    // Alpha 0 keeps the blocker unseen while the filled area still catches the pointer.
    s.m_moduleSp->graphics().beginFill(0x000000, 0.0);
    s.m_moduleSp->graphics().drawRect(0, 0, w, h);
    s.m_moduleSp->graphics().endFill();
}

std::shared_ptr<rt::Container> EffectManager::blocker() {
    return state().m_moduleSp;
}

void EffectManager::onEffect(const BusEvent& event) {
    auto& s = state();
    auto layer = s.m_container.lock();
    rt::Stage* stage = layer ? layer->stage() : nullptr;
    if (!stage || !stage->platform().library)
        return;
    const std::string name = event.dataText();
    const auto& library = *stage->platform().library;
    if (!library.has(name))
        return;
    auto effect = library.createAs<rt::Clip>(name);
    if (!effect)
        return;

    layer->addChild(effect);
    if (const auto at = event.helpPoint()) {
        effect->setPosition(at->x, at->y);
    } else {
        // Without a point the effect goes to the middle in whole pixels: 1280 by 768 gives 640,
        // 384, and a width of 1281 also gives 640.
        effect->setPosition(std::floor(stage->stageWidth() / 2),
                            std::floor(stage->stageHeight() / 2));
    }
    // A fresh instance stands on frame 1; its frame-1 script runs once it is on the stage, so a
    // one-frame effect ends right after this handler, with the blocker already in place.
    std::weak_ptr<rt::Clip> weak = effect;
    // Script indexes count from 0, so a clip of 24 frames ends at index 23. The clip holds this
    // script, so a strong pointer in it would keep the clip alive.
    effect->addFrameScript(effect->totalFrames() - 1, [weak] { endEffect(weak); });
    effect->play();
    // Added after the effect to lie above it; if an earlier effect left it on the layer, this
    // moves it to the top again.
    if (s.m_moduleSp)
        layer->addChild(s.m_moduleSp);

    // The sound is optional: a missing or unknown name leaves the effect playing in silence.
    if (event.hasDataType()) {
        const std::string sound = event.dataTypeText();
        if (stage->platform().sounds && stage->platform().sounds->has(sound))
            MusicController::getInstance().playSound(sound, 1);
    }
}

}  // namespace sudrovan
