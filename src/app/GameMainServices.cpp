// The shared services wired into the root: effect and floating-text layers, the white-out of every
// step change, the volume slider and music button of the start frame, and the sound gate.
#include "app/GameMain.h"
#include "runtime/audio/Mixer.h"
#include "runtime/core/Application.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/EffectManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/component/Slider.h"
#include "webgame/component/SliderEvent.h"
#include "webgame/gameHelp/FadeScreenHelp.h"
#include "webgame/utils/TextUpUtis.h"

namespace sudrovan {

namespace {
rt::Mixer* mixer() {
    auto* app = rt::Application::current();
    return app ? app->platform().mixer : nullptr;
}
}  // namespace

void GameMain::onStageServices() {
    auto self = std::static_pointer_cast<rt::Container>(shared_from_this());
    EffectManager::init(self);
    TextUpUtis::initContainer(self);
}

void GameMain::onStepTableFilled() {
    FadeScreenHelp::setStage(std::static_pointer_cast<rt::Container>(shared_from_this()));
}

void GameMain::startServices() {}

void GameMain::createOverlays() {}

void GameMain::startFade() { FadeScreenHelp().start(); }

void GameMain::setUpStartFrameControls() {
    if (auto slider = std::dynamic_pointer_cast<Slider>(getChildByName("slider"))) {
        std::weak_ptr<Slider> weak = slider;
        m_onSliderChange = [weak](rt::Event&) {
            if (auto s = weak.lock()) MusicController::getInstance().setBgSoundVolume(s->value());
        };
        slider->addEventListener(SliderEvent::CHANGE, m_onSliderChange);
        slider->setMaximum(1);
        slider->setMinimum(0);
        slider->setSnapInterval(0.05);
        slider->setValue(0.5);
        CursorManager::getInstance().addStatic(slider);
    }
    if (auto music = std::dynamic_pointer_cast<rt::Clip>(getChildByName("btnMusic")))
        CursorManager::getInstance().addStatic(music);
}

void GameMain::activateSound(bool on) {
    // The preloader is not the game yet: nothing may unmute or mute it.
    if (currentFrame() == 1) return;
    rt::Mixer* m = mixer();
    if (!m) return;
    if (!on) m->setMasterVolume(0);
    else if (MusicController::getInstance().isRunning()) m->setMasterVolume(1);
}

}  // namespace sudrovan
