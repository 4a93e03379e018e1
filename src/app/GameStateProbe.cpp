/*
 * Looks up numbers by name, read at the moment of asking from the root, the mixer or DataVo, and
 * gives nullopt for what cannot be answered. Sound questions go to the MusicController and need no
 * root.
 */
#include "app/GameStateProbe.h"

#include "app/GameMain.h"
#include "runtime/audio/Mixer.h"
#include "runtime/display/Stage.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

std::optional<double> GameStateProbe::value(std::string_view name) const {
    auto root = m_root.lock();
    if (name == "volume") {
        rt::Stage* stage = root ? root->stage() : nullptr;
        if (!stage || !stage->platform().mixer)
            return std::nullopt;
        return stage->platform().mixer->masterVolume();
    }
    // Tested before the root, because this static value can be read without one.
    if (name == "petNo")
        return DataVo::petNo;
    if (!root)
        return std::nullopt;
    // The main clip is set only at the start frame; until then a step of 0 would mislead.
    if (name == "step")
        return root->mainClip() ? std::optional<double>(root->currentStep()) : std::nullopt;
    if (name == "mainFrame")
        return root->mainClip() ? std::optional<double>(root->mainClip()->currentFrame())
                                : std::nullopt;
    return std::nullopt;
}

std::optional<bool> GameStateProbe::soundTracked(std::string_view name) const {
    return MusicController::getInstance().isActive(std::string(name));
}

std::vector<std::string> GameStateProbe::trackedSounds() const {
    return MusicController::getInstance().trackedNames();
}

}  // namespace sudrovan
