/*
 * Stops on its first frame and either waits there for an advert to end or, when adverts are not
 * supported, leaves at once. Both ways finish in onEnd, which undoes the muting only if an advert
 * was started.
 */
#include "app/LaodingMC.h"

#include "app/AdController.h"
#include "app/GameMain.h"

namespace sudrovan {

LaodingMC::LaodingMC(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { frameOne(); });
}

void LaodingMC::frameOne() {
    stop();
    auto root = GameMain::of(*this);
    if (root && root->ads && root->ads->isSupported()) {
        m_ads = root->ads;
        // Listening starts before the advert is requested, so a failure reported during the
        // request is heard too.
        m_advertEnd.listen(*root->ads, AdController::SCREEN_DISMISSED, [this] { onEnd(); });
        m_advertEnd.listen(*root->ads, AdController::FAILED_LOAD, [this] { onEnd(); });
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
    // The subscriptions exist only on the advert path, so without one the sound and the preloader
    // flag stay untouched.
    if (ads && ads->isSupported() && !m_advertEnd.empty()) {
        m_advertEnd.clear();
        if (auto root = GameMain::of(*this)) {
            root->activateSound(true);
            root->preloaderActive = false;
        }
    }
    if (parent())
        parent()->removeChild(*this);
}

}  // namespace sudrovan
