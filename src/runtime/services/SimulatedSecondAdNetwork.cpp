/*
 * Simulates an ad network that keeps loaded pages by location, with one set for interstitials and
 * one for more-apps pages. Showing a cached location uses it up and puts a panel on the stage; an
 * uncached one is loaded first and shown when the timer ends. Loads and shows do nothing until
 * start() has finished its own delay. The single m_panel serves both kinds of page and the away
 * page, while the knobs and the frame listener work alongside it.
 */
#include "runtime/services/SimulatedSecondAdNetwork.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/SimulatedPanel.h"

namespace rt {

namespace {

std::shared_ptr<Container> knobButton(const std::string& name, const std::string& label,
                                      uint32_t colour, double x, std::function<void()> fn) {
    const double w = 96, h = 40;
    auto b = std::make_shared<Container>();
    b->setName(name);
    b->graphics().lineStyle(2, 0xFFFFFF);
    b->graphics().beginFill(colour);
    b->graphics().drawRoundRect(0, 0, w, h, 14);
    b->graphics().endFill();
    auto t = std::make_shared<TextField>();
    TextStyle style;
    style.size = 18;
    style.bold = true;
    style.color = 0xFFFFFF;
    style.align = TextStyle::Align::Center;
    t->setFormat(style);
    t->setBoxSize(w, 28);
    t->setText(label);
    t->setPosition(0, 8);
    t->setMouseEnabled(false);
    b->addChild(t);
    b->setPosition(x, 0);
    b->setButtonMode(true);
    // Clicks land on the button itself, not on its label.
    b->setMouseChildren(false);
    b->addEventListener(events::CLICK, Listener([fn = std::move(fn)](Event& e) {
                            // The click goes no further up the display tree, so listeners on the
                            // knobs' container or the stage don't take it as a tap on the game.
                            e.stopPropagation();
                            fn();
                        }));
    return b;
}

}  // namespace

SimulatedSecondAdNetwork::SimulatedSecondAdNetwork(Stage& stage) : m_stage(stage) {
    // Like the first network's adverts, these pages are above the whole game.
    m_onFrame = [this] { keepOnTop(); };
    m_stage.addEventListener(events::ENTER_FRAME, m_onFrame);
}

SimulatedSecondAdNetwork::~SimulatedSecondAdNetwork() {
    m_stage.removeEventListener(events::ENTER_FRAME, m_onFrame);
    m_timeouts.clear();
    // Goes before the knobs are taken down, since removePanel() ends in keepOnTop(), which still
    // handles them.
    removePanel();
    if (m_knobs && m_knobs->parent())
        m_knobs->parent()->removeChild(*m_knobs);
}

void SimulatedSecondAdNetwork::after(double ms, std::function<void()> fn) {
    // Drops the handles of finished timers, so the list holds only what is still running plus the
    // new one. Several loads can therefore be under way together.
    std::erase_if(m_timeouts, [](const TimerHandle& t) { return !t.pending(); });
    m_timeouts.push_back(m_stage.scheduler().setTimeout(std::move(fn), ms));
}

void SimulatedSecondAdNetwork::start(Stage&, const std::string& appId, const std::string&) {
    trace("simulated second network: started with " + appId);
    after(LOAD_MS, [this] {
        // Set before the event, so a listener of INITIALISED can cache or show straight away;
        // load() would otherwise ignore it.
        m_started = true;
        showKnobs();
        dispatchEvent(adnet2::INITIALISED);
    });
}

void SimulatedSecondAdNetwork::cacheInterstitial(const std::string& location) {
    load(location, false, false);
}

bool SimulatedSecondAdNetwork::hasInterstitial(const std::string& location) const {
    return m_interstitials.count(location) > 0;
}

void SimulatedSecondAdNetwork::showInterstitial(const std::string& location) {
    if (!m_started || m_panel)
        return;
    // The erase runs first, so the cached page is spent even when a failure is due. With "Default"
    // cached and m_failNext set, the page is dropped, load() runs, and INTERSTITIAL_FAILED follows
    // after 500 ms.
    if (m_interstitials.erase(location) && !m_failNext)
        present(false);
    else
        load(location, false, true);
}

void SimulatedSecondAdNetwork::cacheMoreApps(const std::string& location) {
    load(location, true, false);
}

void SimulatedSecondAdNetwork::showMoreApps(const std::string& location) {
    if (!m_started || m_panel)
        return;
    if (m_moreApps.erase(location) && !m_failNext)
        present(true);
    else
        load(location, true, true);
}

// Shared by both kinds of page, for caching and for showing. A load that only fills the cache
// sends no event on success; callers learn of it through hasInterstitial(), which covers
// interstitials only.
void SimulatedSecondAdNetwork::load(const std::string& location, bool moreApps,
                                    bool showWhenLoaded) {
    if (!m_started)
        return;
    after(LOAD_MS, [this, location, moreApps, showWhenLoaded] {
        auto& cache = moreApps ? m_moreApps : m_interstitials;
        // Read when the timer ends, not when the load is asked for: of two loads under way, the
        // first to finish takes the failure and the second succeeds.
        if (m_failNext) {
            m_failNext = false;
            cache.erase(location);
            trace(std::string("simulated second network: ") +
                  (moreApps ? "more-apps page" : "interstitial") + " failed to load");
            dispatchEvent(moreApps ? adnet2::MORE_APPS_FAILED : adnet2::INTERSTITIAL_FAILED);
            return;
        }
        // If another panel came up during the wait, the page goes into the cache instead and waits
        // for the next show call.
        if (showWhenLoaded && !m_panel)
            present(moreApps);
        else
            cache.insert(location);
    });
}

void SimulatedSecondAdNetwork::present(bool moreApps) {
    const double w = m_stage.stageWidth(), h = m_stage.stageHeight();
    if (moreApps)
        m_panel = makeSimulatedPanel(
            "simNet2MoreApps", w, h, "More apps", "The second ad network's page of other apps.",
            {{"simNet2AppsClose", "Close", 0x3FAF45, [this] { close(true); }},
             {"simNet2Listing", "Open an app", 0x2E8FE0, [this] { leave(true); }}});
    else
        m_panel = makeSimulatedPanel(
            "simNet2Interstitial", w, h, "Simulated advert",
            "An interstitial of the second ad network.",
            {{"simNet2Close", "Close", 0x3FAF45, [this] { close(false); }},
             {"simNet2Click", "Visit advertiser", 0x2E8FE0, [this] { leave(false); }}});
    m_stage.addChild(m_panel);
    keepOnTop();
}

void SimulatedSecondAdNetwork::close(bool moreApps) {
    // The panel goes before the event, so a listener that shows another page isn't turned away by
    // the m_panel check.
    removePanel();
    dispatchEvent(moreApps ? adnet2::MORE_APPS_CLOSED : adnet2::INTERSTITIAL_CLOSED);
    // The refill is for the default location, whichever location was shown, and more-apps pages
    // are not refilled.
    if (m_autoCache && !moreApps)
        cacheInterstitial(adnet2::DEFAULT_LOCATION);
}

// The tap opens the advertiser's page: the game goes to the background with the page still in
// front, and the page is dismissed on the way back.
void SimulatedSecondAdNetwork::leave(bool moreApps) {
    removePanel();
    dispatchEvent(moreApps ? adnet2::MORE_APPS_CLICKED : adnet2::INTERSTITIAL_CLICKED);
    m_stage.dispatchEvent(events::DEACTIVATE);
    m_panel = makeSimulatedPanel("simNet2Away", m_stage.stageWidth(), m_stage.stageHeight(),
                                 "At the advertiser's page", "The game is in the background.",
                                 {{"simNet2Return", "Back to the game", 0x3FAF45, [this, moreApps] {
                                       // Sent while the away page is still up, so a show call made
                                       // by an ACTIVATE listener is refused; one made on the
                                       // dismissed event below goes through.
                                       m_stage.dispatchEvent(events::ACTIVATE);
                                       removePanel();
                                       dispatchEvent(moreApps ? adnet2::MORE_APPS_DISMISSED
                                                              : adnet2::INTERSTITIAL_DISMISSED);
                                       if (m_autoCache && !moreApps)
                                           cacheInterstitial(adnet2::DEFAULT_LOCATION);
                                   }}});
    m_stage.addChild(m_panel);
    keepOnTop();
}

// Does no harm without a panel. The closing keepOnTop() brings the knobs back into view at once
// instead of on the next frame.
void SimulatedSecondAdNetwork::removePanel() {
    if (m_panel && m_panel->parent())
        m_panel->parent()->removeChild(*m_panel);
    m_panel.reset();
    keepOnTop();
}

void SimulatedSecondAdNetwork::showKnobs() {
    // A second start() sends INITIALISED again but adds no second set of knobs.
    if (m_knobs)
        return;
    m_knobs = std::make_shared<Container>();
    m_knobs->setName("simNet2Knobs");
    m_knobs->addChild(
        knobButton("simNet2Apps", "Apps 2", 0x8A4FD8, 0, [this] { requestMoreApps(); }));
    // The x of 104 is the first knob's width of 96 plus a gap of 8.
    m_knobs->addChild(knobButton("simNet2Fail", "Fail 2", 0xE0453A, 104, [this] {
        m_failNext = true;
        trace("simulated second network: the next load will fail");
    }));
    // Leaves 8 below the 40-high knobs: on a stage 600 high they run from y 552 to 592.
    m_knobs->setPosition(8, m_stage.stageHeight() - 48);
    m_stage.addChild(m_knobs);
}

void SimulatedSecondAdNetwork::requestMoreApps() {
    // Looked up at each press, so the callback can be set or changed after the knobs are up.
    if (m_request)
        m_request();
    else
        showMoreApps(adnet2::DEFAULT_LOCATION);
}

void SimulatedSecondAdNetwork::keepOnTop() {
    auto top = [this](const std::shared_ptr<Container>& c) {
        // The index is asked for only when the stage is the direct parent, and a child already
        // last is left alone: with 5 children that is index 4.
        if (c && c->parent() == &m_stage &&
            m_stage.getChildIndex(*c) != int(m_stage.numChildren()) - 1)
            m_stage.bringToTop(*c);
    };
    if (m_knobs)
        m_knobs->setVisible(!m_panel);
    // The order matters: the panel is raised last, so it ends above the knobs, which are hidden
    // while it is up.
    top(m_knobs);
    top(m_panel);
}

}  // namespace rt
