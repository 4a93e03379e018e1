#include "app/LaodingMC.h"

#include "app/AdController.h"
#include "app/GameMain.h"

namespace sudrovan {

LaodingMC::LaodingMC(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    m_onEnd = [this] { onEnd(); };
    addFrameScript(0, [this] { frameOne(); });
}

LaodingMC::~LaodingMC() {
    if (auto ads = m_ads.lock()) {
        ads->removeEventListener(AdController::SCREEN_DISMISSED, m_onEnd);
        ads->removeEventListener(AdController::FAILED_LOAD, m_onEnd);
    }
}

void LaodingMC::frameOne() {
    stop();
    auto root = GameMain::of(*this);
    if (root && root->ads && root->ads->isSupported()) {
        m_ads = root->ads;
        root->ads->addEventListener(AdController::SCREEN_DISMISSED, m_onEnd);
        root->ads->addEventListener(AdController::FAILED_LOAD, m_onEnd);
        root->activateSound(false);
        root->preloaderActive = true;
        root->ads->showInterstitialAd(true);
        return;
    }
    onEnd();
}

void LaodingMC::onEnd() {
    auto keep = shared_from_this();  // removal below may drop the last owner
    auto ads = m_ads.lock();
    if (ads && ads->isSupported() && ads->hasEventListener(AdController::FAILED_LOAD)) {
        ads->removeEventListener(AdController::SCREEN_DISMISSED, m_onEnd);
        ads->removeEventListener(AdController::FAILED_LOAD, m_onEnd);
        if (auto root = GameMain::of(*this)) {
            root->activateSound(true);
            root->preloaderActive = false;
        }
    }
    if (parent())
        parent()->removeChild(*this);
}

}  // namespace sudrovan
