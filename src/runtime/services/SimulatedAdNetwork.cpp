/*
 * Plays an ad network with a timer and panels on the stage. A load waits LOAD_MS on the stage's
 * scheduler and ends in a failure event or a ready interstitial, which a show call turns into a
 * panel whose buttons lead to closing, leaving and coming back. m_loading, m_ready and m_panel
 * carry the state between these steps, and a frame listener keeps the panel uppermost. The banner
 * stands apart from this cycle.
 */
#include "runtime/services/SimulatedAdNetwork.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/SimulatedPanel.h"

namespace rt {

SimulatedAdNetwork::SimulatedAdNetwork(Stage& stage) : m_stage(stage) {
    // A real advert is above the whole game, the ad controller's cover included.
    m_onFrame = [this] { keepOnTop(); };
    m_stage.addEventListener(events::ENTER_FRAME, m_onFrame);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The listener captures this, so it must be off the stage before the object goes.
    m_stage.removeEventListener(events::ENTER_FRAME, m_onFrame);
}

void SimulatedAdNetwork::initialise(const std::string& androidBanner, const std::string&) {
    trace("simulated ads: initialised with " + androidBanner);
}

// Replaces any earlier banner. The requested size is ignored: on a stage 800 wide the 640 by 80
// box sits at x = (800 - 640) / 2 = 80.
void SimulatedAdNetwork::showBanner(BannerSize, BannerEdge edge) {
    destroyBanner();
    m_banner = std::make_shared<Container>();
    m_banner->setName("simBanner");
    m_banner->graphics().beginFill(0x222838, 0.85);
    const double w = 640, h = 80;
    m_banner->graphics().drawRect(0, 0, w, h);
    m_banner->setPosition((m_stage.stageWidth() - w) / 2,
                          edge == BannerEdge::Top ? 0 : m_stage.stageHeight() - h);
    m_banner->setMouseEnabled(false);
    m_stage.addChild(m_banner);
}

void SimulatedAdNetwork::destroyBanner() {
    if (m_banner && m_banner->parent())
        m_banner->parent()->removeChild(*m_banner);
    m_banner.reset();
}

bool SimulatedAdNetwork::setBannerVisibility(bool visible) {
    if (!m_banner)
        return false;
    m_banner->setVisible(visible);
    return true;
}

bool SimulatedAdNetwork::loadInterstitial(const std::string&, bool showWhenLoaded,
                                          const std::string&) {
    // One load at a time: a call during a load returns false, and its showWhenLoaded is dropped
    // with it.
    if (m_loading)
        return false;
    m_loading = true;
    m_timeout = m_stage.scheduler().setTimeout(
        [this, showWhenLoaded] {
            // Cleared before any event goes out, so a listener may ask for the next load from its
            // handler.
            m_loading = false;
            if (m_failNext) {
                m_failNext = false;
                AdNetworkEvent e(adnet::FAILED_TO_RECEIVE, "simulated: no fill");
                dispatchEvent(e);
                return;
            }
            // Set before the event, so a listener can already show the advert; the showWhenLoaded
            // call below then finds m_ready false and does nothing.
            m_ready = true;
            // The simulated banner is as wide and high as the stage it is shown on.
            AdNetworkEvent e(adnet::RECEIVED, "", m_stage.stageWidth(), m_stage.stageHeight());
            dispatchEvent(e);
            if (showWhenLoaded)
                showPendingInterstitial();
        },
        LOAD_MS);
    return true;
}

void SimulatedAdNetwork::showPendingInterstitial() {
    // With a panel already up m_ready stays true, so the loaded advert is kept for a later call.
    if (!m_ready || m_panel)
        return;
    m_ready = false;
    present();
}

void SimulatedAdNetwork::present() {
    m_panel = makeSimulatedPanel("simInterstitial", m_stage.stageWidth(), m_stage.stageHeight(),
                                 "Simulated advert", "An interstitial of the first ad network.",
                                 {{"simClose", "Close", 0x3FAF45, [this] { dismiss(); }},
                                  {"simLeave", "Visit advertiser", 0x2E8FE0, [this] { leave(); }},
                                  {"simFailNext", "Fail next load", 0xE0453A, [this] {
                                       m_failNext = true;
                                       trace("simulated ads: the next load will fail");
                                   }}});
    m_stage.addChild(m_panel);
    dispatchEvent(adnet::SCREEN_PRESENTED);
    // Listeners of the event may have added children above the panel.
    keepOnTop();
}

void SimulatedAdNetwork::dismiss() {
    if (!m_panel)
        return;
    if (m_panel->parent())
        m_panel->parent()->removeChild(*m_panel);
    // Emptied before the event, so a listener can show another advert at once.
    m_panel.reset();
    dispatchEvent(adnet::SCREEN_DISMISSED);
}

void SimulatedAdNetwork::leave() {
    dispatchEvent(adnet::LEAVE_APPLICATION);
    m_stage.dispatchEvent(events::DEACTIVATE);
    if (m_panel && m_panel->parent())
        m_panel->parent()->removeChild(*m_panel);
    // The away page takes over m_panel, so no other interstitial can show until the return button
    // sends ACTIVATE and then, through dismiss(), SCREEN_DISMISSED.
    m_panel = makeSimulatedPanel("simInterstitial", m_stage.stageWidth(), m_stage.stageHeight(),
                                 "At the advertiser's page", "The game is in the background.",
                                 {{"simReturn", "Back to the game", 0x3FAF45, [this] {
                                       m_stage.dispatchEvent(events::ACTIVATE);
                                       dismiss();
                                   }}});
    m_stage.addChild(m_panel);
}

void SimulatedAdNetwork::keepOnTop() {
    if (m_panel && m_panel->parent() == &m_stage &&
        m_stage.getChildIndex(*m_panel) != m_stage.numChildren() - 1)
        m_stage.bringToTop(*m_panel);
}

}  // namespace rt
